/*
 * Turns a ghost record into base64url text and back. Reading trims and bounds the text before
 * decoding it, then leaves the checks of the bytes to GhostRecord::Decode.
 */
#include "game/ghost/RunCode.h"

std::string RunCode::Write(const GhostRecord& record, bool withLog) {
    return engine::Base64Url::Encode(record.Encode(withLog));
}

bool RunCode::Read(const std::string& text, GhostRecord& out, std::string& error) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    // The comma expression stores the message and then yields false, so each early return fills
    // error.
    if (first == std::string::npos) return error = "the code is empty", false;
    const std::string code = text.substr(first, last - first + 1);
    if (code.size() > kMaxLength) return error = "the code is " + std::to_string(code.size()) + " characters, longer than any run", false;
    engine::Bytes bytes;
    if (!engine::Base64Url::Decode(code, bytes)) return error = "the code has characters that no run code has", false;
    return GhostRecord::Decode(bytes, out, error);
}
