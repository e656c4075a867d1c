// The names that game code, saved games and scene files must spell alike.
//  - Every message name in game/setup/MessageNames.h, and every literal a by-name call in
//    game/ spells (SendMessage, Invoke, StartSequence, ...), is answered by a registered
//    component type's message or sequence: a misspelt name would otherwise be dropped in
//    silence (Require::None) or found only when the call runs.
//  - Settings keys, tags and layer names are spelled only in their headers (SavedKeys.h,
//    Tags.h): a key literal elsewhere may drift from the stored one and lose the player's save.
//  - Every scene and template file with button bindings loads: the loader refuses a binding
//    whose method no component answers, so loading them is the check.
// The sources are read from OVERTAKE_SOURCE_DIR (the tree this binary was built from).

#include "engine/data/Resources.h"
#include "engine/scene/ComponentType.h"
#include "game/setup/MessageNames.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/Tags.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// The headers that spell the names; literals there are the point.
const std::set<std::string> kNameHeaders = {"game/setup/SavedKeys.h", "game/setup/Tags.h", "game/setup/MessageNames.h"};

/// A string literal in code: where it is and the call it is an argument of.
struct Literal {
    int line = 0;
    std::string text;    ///< the literal's characters, escapes as written
    std::string callee;  ///< the innermost call it is an argument of ("" outside any call)
    int argument = 0;    ///< which argument of that call, from 0
    std::string before;  ///< the code just before it on its line (for `tag() == "..."`)
};

/// The string literals of a C++ source, outside comments and #include lines. Each records
/// its innermost enclosing call (braces inside a call, as in Request({"a", "b"}), belong to
/// the call's current argument).
std::vector<Literal> ScanLiterals(const std::string& src) {
    struct Open {
        char bracket;
        std::string callee;
        int argument = 0;
    };
    std::vector<Literal> out;
    std::vector<Open> open;
    std::string code;  // the current line's code so far
    int line = 1;
    size_t i = 0;
    auto callee = [&code]() {
        size_t end = code.find_last_not_of(" \t");
        if (end == std::string::npos) return std::string();
        size_t start = end + 1;
        while (start > 0 && (std::isalnum(static_cast<unsigned char>(code[start - 1])) || code[start - 1] == '_'))
            --start;
        return code.substr(start, end + 1 - start);
    };
    while (i < src.size()) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
            code.clear();
            ++i;
        } else if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (src.compare(i, 2, "/*") == 0) {
            const size_t end = src.find("*/", i + 2);
            for (size_t k = i; k < std::min(end, src.size()); ++k) line += src[k] == '\n' ? 1 : 0;
            i = end == std::string::npos ? src.size() : end + 2;
        } else if (c == '#' && code.find_first_not_of(" \t") == std::string::npos) {
            i = src.find('\n', i);  // a preprocessor line: no literal of ours lives there
            if (i == std::string::npos) break;
        } else if (c == '\'') {
            size_t k = i + 1;
            while (k < src.size() && src[k] != '\'') k += src[k] == '\\' ? 2 : 1;
            code += src.substr(i, k + 1 - i);
            i = k + 1;
        } else if (c == '"') {
            size_t k = i + 1;
            while (k < src.size() && src[k] != '"' && src[k] != '\n') k += src[k] == '\\' ? 2 : 1;
            Literal lit{line, src.substr(i + 1, k - i - 1), "", 0, code};
            for (auto it = open.rbegin(); it != open.rend(); ++it)
                if (it->bracket == '(') {
                    lit.callee = it->callee;
                    lit.argument = it->argument;
                    break;
                }
            out.push_back(lit);
            code += "\"\"";
            i = k + 1;
        } else {
            if (c == '(' || c == '{') open.push_back({c, c == '(' ? callee() : "", 0});
            if ((c == ')' || c == '}') && !open.empty()) open.pop_back();
            if (c == ',' && !open.empty() && open.back().bracket == '(') ++open.back().argument;
            code += c;
            ++i;
        }
    }
    return out;
}

/// The calls that name a message or sequence, and which argument holds the name.
bool IsNameArgument(const Literal& lit) {
    static const std::set<std::string> first = {"Invoke", "InvokeRepeating", "CancelInvoke", "IsInvoking",
                                                "StartSequence", "StopSequence", "IsSequenceRunning", "Request"};
    if (first.count(lit.callee)) return lit.argument == 0;
    // Component::SendMessage(name, ...) and engine::SendMessage(object, name, ...).
    if (lit.callee == "SendMessage" || lit.callee == "BroadcastMessage") return lit.argument <= 1;
    return false;
}

/// Why a literal spells a key, tag or layer outside its header ("" when it does not).
std::string KeyOrTagUse(const Literal& lit) {
    static const std::set<std::string> keyCalls = {"GetInt", "GetFloat", "GetString", "SetInt",  "SetFloat",
                                                   "SetString", "HasKey", "DeleteKey", "AddInt", "TypeOf"};
    static const std::set<std::string> tagCalls = {"CompareTag", "FindWithTag", "FindAllWithTag",
                                                   "SetTag", "NameToLayer", "GetMask"};
    // A reflected field or handler may share a key's spelling ("CamMode"): it names the field.
    static const std::set<std::string> registrations = {"Field", "Message", "Sequence"};
    if (lit.argument == 0 && keyCalls.count(lit.callee)) return "a settings key passed to " + lit.callee + "()";
    if (lit.argument == 0 && tagCalls.count(lit.callee)) return "a tag or layer passed to " + lit.callee + "()";
    const std::string& b = lit.before;
    const size_t eq = b.find_last_not_of(" \t");
    if (eq != std::string::npos && eq >= 1 && (b.compare(eq - 1, 2, "==") == 0 || b.compare(eq - 1, 2, "!=") == 0) &&
        b.substr(0, eq - 1).find("tag()") != std::string::npos)
        return "a tag compared with tag()";
    if (registrations.count(lit.callee) && lit.argument == 0) return "";
    for (const char* v : SavedKey::All)
        if (lit.text == v) return "the settings key \"" + lit.text + "\"";
    for (const char* v : Tag::All)
        if (lit.text == v) return "the tag \"" + lit.text + "\"";
    for (const char* v : LayerName::All)
        if (lit.text == v) return "the layer \"" + lit.text + "\"";
    return "";
}

/// Edits (insert, delete, replace one character) between two names.
size_t Distance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

/// " (did you mean \"X\"?)" for the known name within two edits of a misspelt one, else "".
template <typename Names>
std::string DidYouMean(const std::string& name, const Names& known) {
    std::string best;
    size_t bestDistance = 3;
    for (const auto& k : known) {
        const size_t d = Distance(name, k);
        if (d > 0 && d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best.empty() ? "" : " (did you mean \"" + best + "\"?)";
}

/// Every message and sequence name of the registered component types.
std::set<std::string> RegisteredNames() {
    std::set<std::string> names;
    for (const engine::ComponentType* type : engine::TypeRegistry::Get().All()) {
        for (const auto& [name, handler] : type->messages) names.insert(name);
        for (const auto& [name, starter] : type->sequences) names.insert(name);
    }
    return names;
}

std::vector<std::string> KnownKeysAndTags() {
    std::vector<std::string> names(SavedKey::All.begin(), SavedKey::All.end());
    names.insert(names.end(), Tag::All.begin(), Tag::All.end());
    names.insert(names.end(), LayerName::All.begin(), LayerName::All.end());
    return names;
}

bool Answered(const std::string& name) {
    for (const engine::ComponentType* type : engine::TypeRegistry::Get().All())
        if (type->FindMessage(name) || type->FindSequence(name)) return true;
    return false;
}

struct SourceFile {
    std::string path;  ///< relative to the source tree, e.g. "game/run/DistanceTotal.cpp"
    std::string text;
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The game's C++ sources, sorted by path.
const std::vector<SourceFile>& GameSources() {
    static const std::vector<SourceFile> files = [] {
        std::vector<SourceFile> out;
        const fs::path root(OVERTAKE_SOURCE_DIR);
        for (const auto& e : fs::recursive_directory_iterator(root / "game"))
            if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
                out.push_back({fs::relative(e.path(), root).generic_string(), ReadFile(e.path())});
        std::sort(out.begin(), out.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
        return out;
    }();
    return files;
}

// The scanner itself: what it must find and what it must pass over, so that a clean run of
// the source checks below means the sources are clean, not that the scan saw nothing.
TEST(LiteralNames, TheScannerFindsNameLiteralsAndPassesOverTheRest) {
    struct Case {
        const char* code;
        bool name;            // a by-name call's name
        bool keyOrTag;        // a key, tag or layer spelled outside its header
    };
    const Case cases[] = {
        {R"(SendMessage(*car, "Horn", {}, Require::None);)", true, false},
        {R"(engine::SendMessage(car, "X", Value("text"));)", true, false},   // only "X": the Value is an argument
        {R"(AdRequests::Request({"A", "B"});)", true, false},                 // both, in the brace list
        {R"(StartSequence(on ? "A" : "B", Value(1));)", true, false},
        {R"(Invoke(MessageName::Load, 2.0f); Log::Info("Load");)", false, false},
        {R"(// SendMessage(car, "Horn");)", false, false},                    // a comment
        {R"(/* Invoke("Horn", 1); */ x = 1;)", false, false},
        {R"(store.GetInt("SomethingNew");)", false, true},                   // any literal key
        {R"(x = y + "PlayerCoins";)", false, true},                          // a known key anywhere
        {R"(Log::Warning("\"PlayerCoins\" held 3");)", false, false},        // inside a longer text
        {R"(t.Field("CamMode", &CamSettingsMy::CamMode);)", false, false},   // a field's own name
        {R"(if (o.CompareTag("Crate")) return;)", false, true},
        {R"(if (o.tag() == "Crate") return;)", false, true},
        {R"(LayerMask::NameToLayer("Vehicle");)", false, true},
        {R"(char q = '"'; Find("Player Label");)", false, false},             // a quote character
    };
    for (const Case& c : cases) {
        bool name = false, keyOrTag = false;
        for (const Literal& lit : ScanLiterals(c.code)) {
            name = name || IsNameArgument(lit);
            keyOrTag = keyOrTag || !KeyOrTagUse(lit).empty();
        }
        EXPECT_EQ(name, c.name) << c.code;
        EXPECT_EQ(keyOrTag, c.keyOrTag) << c.code;
    }
    // Every name of a brace list and of both arms of a choice is seen.
    int names = 0;
    for (const Literal& lit : ScanLiterals(R"(Request({"A", "B"}); SendMessage(o, c ? "C" : "D");)")) names += IsNameArgument(lit);
    EXPECT_EQ(names, 4);
}

TEST(LiteralNames, EveryMessageNameIsAnsweredByAComponentType) {
    for (const char* name : MessageName::All)
        EXPECT_TRUE(Answered(name)) << "game/setup/MessageNames.h: \"" << name
                                    << "\" is neither a message nor a sequence of any registered component type"
                                    << DidYouMean(name, RegisteredNames())
                                    << "; spell it as the receiver's Reflect registers it";
}

TEST(LiteralNames, EveryByNameCallInTheGameNamesAMessageSomethingAnswers) {
    for (const SourceFile& f : GameSources())
        for (const Literal& lit : ScanLiterals(f.text)) {
            if (!IsNameArgument(lit)) continue;
            EXPECT_TRUE(Answered(lit.text)) << f.path << ":" << lit.line << ": " << lit.callee << "(\"" << lit.text
                                            << "\"): no registered component type has a message or sequence of that name"
                                            << DidYouMean(lit.text, RegisteredNames())
                                            << "; use the receiver's constant from game/setup/MessageNames.h";
        }
    EXPECT_FALSE(GameSources().empty()) << "no game sources under " << OVERTAKE_SOURCE_DIR;
}

TEST(LiteralNames, KeysTagsAndLayersAreSpelledOnlyInTheirHeaders) {
    for (const SourceFile& f : GameSources()) {
        if (kNameHeaders.count(f.path)) continue;
        for (const Literal& lit : ScanLiterals(f.text)) {
            const std::string use = KeyOrTagUse(lit);
            EXPECT_TRUE(use.empty()) << f.path << ":" << lit.line << ": \"" << lit.text << "\" is " << use
                                     << DidYouMean(lit.text, KnownKeysAndTags())
                                     << "; use its constant from game/setup/SavedKeys.h or game/setup/Tags.h "
                                        "(add it there if it is new)";
        }
    }
}

// The loader refuses a binding whose component type has no such message or sequence, so
// every file that holds a binding must load.
TEST(LiteralNames, EveryButtonBindingInTheAssetsResolves) {
    test::GameWorld game;
    const fs::path assets(OVERTAKE_ASSETS_DIR);
    auto holdsBinding = [](const fs::path& file) { return ReadFile(file).find("\"method\"") != std::string::npos; };
    int files = 0;
    for (const auto& e : fs::directory_iterator(assets / "scenes"))
        if (e.path().extension() == ".json" && e.path().stem() != "build" && holdsBinding(e.path())) {
            ++files;
            game.LoadSceneFile(e.path().string(), e.path().stem().string());
        }
    for (const auto& e : fs::recursive_directory_iterator(assets / "resources"))
        if (e.is_regular_file() && e.path().extension() == ".json" && holdsBinding(e.path())) {
            ++files;
            fs::path rel = fs::relative(e.path(), assets / "resources");
            rel.replace_extension();
            std::string error;
            EXPECT_TRUE(engine::Resources::LoadTemplate(rel.generic_string(), &error)) << error;
        }
    EXPECT_GT(files, 0) << "no scene or template under " << assets << " holds a binding";
}

}  // namespace
