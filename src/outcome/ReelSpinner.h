// The reel's motion: the row of slots races past the window and slows to a stop with the
// deciding slot (index 49) centred under the marker, just as the magic hit sounds.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class ReelSpinner : public Script {
public:
    Ref<SceneObject> slots;     // the row of slots, moved sideways
    Ref<SceneObject> viewport;  // the window the reel is seen through; its centre is the marker
    int32_t stopIndex = 49;
    float spinTime = 3.1f;
    static void Describe(TypeBuilder<ReelSpinner>& t);

    void Start() override;
    void Update() override;

private:
    float distance_ = 0;
    float elapsed_ = 0;
};

}  // namespace pd
