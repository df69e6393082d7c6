#include <SDL.h>

#include "AudioOut.h"
#include "Presenter.h"

namespace pd {

namespace {
// Placeholder until drawing lands: keeps the loop and the flags working.
class BlankPresenter : public Presenter {
public:
    void Draw(Engine&) override {}
    bool PumpEvents(Engine&) override { return true; }
    std::string SaveScreenshot(const std::string& path) override { return "cannot write " + path + ": drawing is not available yet"; }
    bool windowed() const override { return false; }
};
}  // namespace

std::unique_ptr<Presenter> CreateSdlPresenter(bool, const std::string&, std::string&) {
    return std::make_unique<BlankPresenter>();
}

std::unique_ptr<AudioOut> CreateSdlAudio(const std::string&, std::string& error) {
    error = "no audio yet";
    return nullptr;
}

}  // namespace pd
