// The rank upload after every battle. The web client arrives with the online screens; until then
// no scene holds one and the fighters' death handlers pass it by.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class DataSend : public Script {
public:
    Routine WWWSendDataRank() { co_return; }
};

}  // namespace pd
