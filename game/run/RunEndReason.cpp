/*
 * Turns the cause of a run's end into a short line for the results label. Only a crash adds a
 * detail, the kind of car, taken from the hit object's name.
 */
#include "game/run/RunEndReason.h"

#include "engine/data/Reflect.h"

#include <cctype>

namespace {

/// "Van", "Police (2)" -> "A VAN", "A POLICE CAR"; nothing known -> "TRAFFIC".
std::string CarWords(const std::string& name) {
    // Keeps the leading letters only: "Police (2)" stops at the space and gives "POLICE". A name
    // starting with a digit leaves this empty, and the early return then keeps kind[0] below
    // valid.
    std::string kind;
    for (char c : name) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        kind += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (kind.empty()) return "TRAFFIC";
    if (kind == "POLICE") kind = "POLICE CAR";
    const bool vowel = std::string("AEIOU").find(kind[0]) != std::string::npos;
    return (vowel ? "AN " : "A ") + kind;
}

}  // namespace

std::string RunEndReason::Describe(const RunEnd& end) {
    switch (end.cause) {
        case EndCause::energyEmpty: return "OUT OF ENERGY";
        case EndCause::crash: return "CRASHED INTO " + CarWords(end.hitCar);
        case EndCause::deadZone: return "FELL OFF";
        case EndCause::win:
        case EndCause::other: break;
    }
    return "";
}

void RunEndReason::OnRunEnded(const RunEnd& end) {
    if (label) label->SetText(Describe(end));
}

void RunEndReason::Reflect(engine::TypeBuilder<RunEndReason>& t) { t.Field("label", &RunEndReason::label); }

OVERTAKE_REGISTER_COMPONENT(RunEndReason)
