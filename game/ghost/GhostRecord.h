#pragma once
// GhostRecord: one recorded highway run — what it needs to be driven again (scene, content
// version, run seed, car, the driving settings it read, the screen its touches were made on,
// the world clock when its scene became active) and what it claims (frames, distance), with
// the input log that replays it. Its bytes are the stored best run and the run code's payload.
//
// Bytes: "OTGR", format 1, the fields as varints (floats and doubles by their bits), a flag
// for the log, the log (InputLog), then an FNV-1a 32 check of all before it. Decoding checks
// the check first (a damaged record), then every field's range, and refuses trailing bytes.

#include "engine/core/ByteCodec.h"
#include "engine/input/InputLog.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <string>

struct GhostRecord {
    static constexpr size_t kMaxBytes = 256 * 1024;  ///< a record longer than this is refused
    static constexpr uint32_t kMaxFrames = 90'000;   ///< 30 minutes at 50 frames a second
    static constexpr size_t kMaxSceneName = 64;

    uint64_t contentVersion = 0;   ///< ContentVersion of the scene, car and physics settings
    std::string scene;             ///< build-list scene name
    uint64_t seed = 1;             ///< the run's seed (Random::RunSeed)
    int car = 0;                   ///< VehicleList index
    int controllerType = 0;        ///< "ControllerType" as the run read it
    float tiltSensitivity = 1.0f;  ///< "TiltSensitivity"
    float tiltDeadZone = 0.0f;     ///< "TiltDeadZone"
    int screenWidth = 1280;        ///< pixels: touch positions and layout are for this size
    int screenHeight = 720;
    engine::World::Clock clock;    ///< the world clock when the run's scene became active
    uint32_t frames = 0;           ///< game frames from the first of the run to its results
    float distance = 0.0f;         ///< metres driven by the results (DistanceTravel)
    bool hasLog = false;           ///< a run code may leave the log out (drive the same road)
    engine::InputLog log;          ///< what the run's input was, frame by frame

    /// The record's bytes; without the log when withLog is false (a road-only run code).
    engine::Bytes Encode(bool withLog = true) const;
    /// False with `error` saying why (damaged, another format, a field out of range).
    static bool Decode(const engine::Bytes& bytes, GhostRecord& out, std::string& error);
};
