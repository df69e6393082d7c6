// The story dialogue window. The dialogues themselves arrive with the story screens; until then
// no scene holds one and the battle's end window passes the story checkpoint by.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class DialogeWindowManager : public Script {
public:
    void OpenDialogeWindow() { DevLog("Story dialogue due"); }
};

}  // namespace pd
