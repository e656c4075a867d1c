#pragma once
// SkidMarks: the scene-wide builder of tyre marks. Wheels add marks as they slip; consecutive
// marks of one wheel form a strip of quads on the ground. Marks live in a ring buffer of fixed
// capacity (`maxMarks`, taken when the component wakes): once full, each new mark reuses the
// slot of the oldest, and a strip whose previous mark was overwritten starts afresh there.
//
// A wheel keeps the index AddSkidMark returned and passes it back as lastIndex on its next
// mark; it passes -1 to start a new strip (after it stopped slipping).

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

class SkidMarks : public Component {
    OVERTAKE_COMPONENT(SkidMarks)
public:
    int maxMarks = 1024;           ///< ring-buffer capacity (fixed once awake)
    float markWidth = 0.275f;      ///< metres across a strip
    float groundOffset = 0.02f;    ///< metres above the ground along the normal (no z-fighting)
    float minDistance = 0.1f;      ///< metres: a mark closer than this to the last one is skipped
    float maxSegmentLength = 5.0f; ///< metres: a longer jump starts a new strip
    Color color{0.05f, 0.05f, 0.05f, 0.8f};  ///< alpha at intensity 1

    struct Mark {
        Vector3 position;     ///< on the ground, raised by groundOffset
        Vector3 normal;
        float intensity = 0;  ///< 0..1, multiplies the opacity
        Vector3 left, right;  ///< strip edges at this mark
        int lastIndex = -1;   ///< previous mark of the strip, -1 at a strip start
        uint64_t lastSerial = 0;  ///< serial of that previous mark (detects a reused slot)
        uint64_t serial = 0;  ///< 0: slot never used
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Adds a mark at a ground point with the ground's normal. intensity is clamped to 1; a
    /// mark of intensity <= 0 is not added and -1 is returned (the strip ends). Returns the
    /// index of the new mark, or lastIndex itself when pos is within minDistance of that mark.
    int AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex);
    /// Removes every mark.
    void Clear();

    int capacity() const { return static_cast<int>(marks_.size()); }
    /// Marks in the buffer (grows to the capacity, then stays there).
    int markCount() const { return count_; }
    /// The mark in a slot, or nullptr for an empty slot or a bad index.
    const Mark* GetMark(int index) const;
    /// True when the mark joins the previous one of its strip with a quad.
    bool HasSegment(int index) const;
    /// Grows on every change (the renderer re-uploads on change).
    uint64_t version() const { return version_; }

private:
    void EnsureBuffer();

    std::vector<Mark> marks_;
    int next_ = 0;
    int count_ = 0;
    uint64_t nextSerial_ = 1;
    uint64_t version_ = 1;
};

}  // namespace engine
