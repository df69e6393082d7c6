// A bar drawn by stretching an object sideways instead of filling an image.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class ProgressBarSystem : public Script {
public:
    Ref<SceneObject> progressBar;
    int32_t defaultValue = 0;
    static void Describe(TypeBuilder<ProgressBarSystem>& t);

    void SetDefaultValue(int32_t value);
    void ChangeProgressBar(int32_t value);
};

}  // namespace pd
