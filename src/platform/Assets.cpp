/*
 * Turns paths under the content folder into sprite, sound, template and animation handles,
 * reporting problems as text with "" for success. Sprite proportions, template trees and parsed
 * clips are kept in maps by relative path, so a repeated request skips the disk, while a sound is
 * checked on disk at each request. Loading is re-entrant: a template is built by a ContentLoader
 * that works on this same object and may ask it for further templates, and a clip asks it for the
 * sprites in its keys. A template or clip enters its map only once it has loaded without error, so
 * a failed one is read again on the next request.
 */
#include "Assets.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ContentLoader.h"

namespace pd {

// Binary mode keeps the bytes as they are on disk. If the file cannot be opened, out is left
// untouched; an empty file succeeds and gives "".
bool ReadTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Trailing slashes go because FullPath adds its own: "content//" becomes "content". The size check
// keeps a lone "/" from being stripped to nothing.
Assets::Assets(std::string contentDir) : contentDir_(std::move(contentDir)) {
    while (contentDir_.size() > 1 && contentDir_.back() == '/') contentDir_.pop_back();
}

Assets::~Assets() = default;

std::string Assets::FullPath(const std::string& relative) const { return contentDir_ + "/" + relative; }

bool Assets::Exists(const std::string& relative) const {
    // With the error_code overload a failed lookup gives false instead of an exception. A folder
    // gives false too, since it is not a regular file.
    std::error_code ec;
    return std::filesystem::is_regular_file(FullPath(relative), ec);
}

namespace {

// Proportions of a picture: SVG width/height or viewBox, PNG header.
float ReadAspect(const std::string& path) {
    // Only the first 1023 bytes are read, so the PNG header or the <svg> tag has to lie within
    // them. Whatever cannot be worked out ends as 1, a square.
    std::ifstream in(path, std::ios::binary);
    char head[1024] = {};
    in.read(head, sizeof head - 1);
    const std::string text(head, static_cast<size_t>(in.gcount()));
    // The first signature byte is not a letter, so the compare starts at 1. More than 24 bytes are
    // required because the height is read from bytes 20 to 23.
    if (text.size() > 24 && text.compare(1, 3, "PNG") == 0) {
        // PNG stores numbers with the high byte first. Each char goes through uint8_t before
        // widening, or bytes from 0x80 up would turn negative and spoil the other bits. The bytes
        // 0, 0, 1, 0 give 256.
        auto be32 = [&](size_t at) {
            return (uint32_t(uint8_t(text[at])) << 24) | (uint32_t(uint8_t(text[at + 1])) << 16) |
                   (uint32_t(uint8_t(text[at + 2])) << 8) | uint32_t(uint8_t(text[at + 3]));
        };
        const uint32_t w = be32(16), h = be32(20);
        return h ? float(w) / float(h) : 1.0f;
    }
    // SVG: the viewBox's width and height, else the width and height attributes of <svg>.
    const size_t svg = text.find("<svg");
    if (svg == std::string::npos) return 1.0f;
    const std::string tag = text.substr(svg, text.find('>', svg) - svg);
    // The space or newline before the name keeps "width" from matching inside "stroke-width". The
    // value runs to the next quote of the kind that opened it, and commas count as spaces, so
    // viewBox="0,0,64 32" gives 0, 0, 64, 32. A missing attribute gives an empty list.
    auto numbersOf = [&](const std::string& attribute) {
        std::vector<float> values;
        size_t at = tag.find(" " + attribute + "=");
        if (at == std::string::npos) at = tag.find("\n" + attribute + "=");
        if (at == std::string::npos) return values;
        at = tag.find_first_of("\"'", at);
        const size_t end = at == std::string::npos ? at : tag.find(tag[at], at + 1);
        if (end == std::string::npos) return values;
        std::string list = tag.substr(at + 1, end - at - 1);
        for (char& c : list)
            if (c == ',') c = ' ';
        std::istringstream in(list);
        float v;
        while (in >> v) values.push_back(v);
        return values;
    };
    const std::vector<float> box = numbersOf("viewBox");
    // A viewBox is min-x, min-y, width, height, so the proportions come from the last two: "0 0 64
    // 32" gives 2.
    if (box.size() == 4 && box[2] > 0 && box[3] > 0) return box[2] / box[3];
    const std::vector<float> w = numbersOf("width"), h = numbersOf("height");
    if (!w.empty() && !h.empty() && w[0] > 0 && h[0] > 0) return w[0] / h[0];
    return 1.0f;
}

}  // namespace

// An empty path is valid and clears the handle. On an error out keeps its earlier value.
std::string Assets::LoadSprite(const std::string& relative, Sprite& out) {
    if (relative.empty()) {
        out = {};
        return "";
    }
    auto it = spriteAspects_.find(relative);
    if (it == spriteAspects_.end()) {
        if (!Exists(relative)) return "no sprite file " + FullPath(relative);
        // The picture is opened only for the first request of a path; later ones reuse the stored
        // proportions, even if the file has changed since.
        it = spriteAspects_.emplace(relative, ReadAspect(FullPath(relative))).first;
    }
    out.path = relative;
    out.aspect = it->second;
    return "";
}

std::string Assets::LoadSound(const std::string& relative, SoundClip& out) {
    if (relative.empty()) {
        out = {};
        return "";
    }
    if (!Exists(relative)) return "no sound file " + FullPath(relative);
    out.path = relative;
    return "";
}

// The set of paths being loaded catches cycles: if A contains B and B contains A, the inner
// request for A finds it in the set and fails instead of recursing without end.
std::string Assets::LoadTemplate(const std::string& relative, Template& out) {
    auto it = templates_.find(relative);
    if (it != templates_.end()) {
        out = Template(it->second.get(), relative);
        return "";
    }
    if (templatesLoading_.count(relative)) return "the template " + relative + " contains itself";
    if (!Exists(relative)) return "no template file " + FullPath(relative);
    templatesLoading_.insert(relative);
    std::unique_ptr<SceneObject> root;
    ContentLoader loader(*this);
    std::string error = loader.LoadTemplate(relative, root);
    // This comes before the error check so that a failed load does not leave the path behind,
    // which would make the next attempt report a cycle.
    templatesLoading_.erase(relative);
    if (!error.empty()) return error;
    // Moving the unique_ptr leaves the tree at the same address, so raw stays valid. The map owns
    // the tree and handles only point at it, so they must not outlive this Assets.
    SceneObject* raw = root.get();
    templates_[relative] = std::move(root);
    out = Template(raw, relative);
    return "";
}

namespace {

// Fills clip as it goes, so after an error it may be half filled and the caller has to drop it.
std::string ParseClip(const nlohmann::json& j, AnimationClip& clip, Assets& assets) {
    using P = AnimationTrack::Property;
    if (!j.is_object()) return "expected an object";
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "length" && k != "loop" && k != "holdLastFrame" && k != "tracks") return "unknown key \"" + k + "\"";
    }
    if (j.contains("length")) {
        if (!j["length"].is_number()) return "length: expected a number";
        clip.length = j["length"].get<float>();
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return "loop: expected true or false";
        clip.loop = j["loop"].get<bool>();
    }
    if (j.contains("holdLastFrame")) {
        if (!j["holdLastFrame"].is_boolean()) return "holdLastFrame: expected true or false";
        clip.holdLastFrame = j["holdLastFrame"].get<bool>();
    }
    if (!j.contains("tracks") || !j["tracks"].is_array()) return "tracks: expected an array";
    // The number is how many values follow the time in a key. It must not exceed 4, the size of
    // Key::v. Sprite has 0 because its key holds a file name and is checked separately.
    static const std::map<std::string, std::pair<P, int>> properties = {
        {"offset", {P::Offset, 2}}, {"scale", {P::Scale, 2}}, {"rotation", {P::Rotation, 1}},
        {"color", {P::Color, 4}},   {"alpha", {P::Alpha, 1}}, {"sprite", {P::Sprite, 0}},
        {"visible", {P::Visible, 1}}};
    int index = 0;
    for (auto& t : j["tracks"]) {
        const std::string where = "tracks[" + std::to_string(index++) + "]: ";
        if (!t.is_object()) return where + "expected an object";
        AnimationTrack track;
        if (t.contains("path")) {
            if (!t["path"].is_string()) return where + "path: expected a string";
            track.path = t["path"].get<std::string>();
        }
        if (!t.contains("property") || !t["property"].is_string()) return where + "property: expected a string";
        auto p = properties.find(t["property"].get<std::string>());
        if (p == properties.end()) return where + "unknown property \"" + t["property"].get<std::string>() + "\"";
        track.property = p->second.first;
        const int width = p->second.second;
        if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) return where + "keys: expected a list of keys";
        for (auto& k : t["keys"]) {
            // A key is [time, value...]; a sprite key is [time, "sprites/....svg"].
            if (!k.is_array() || k.empty() || !k[0].is_number()) return where + "a key must be [time, value...]";
            AnimationTrack::Key key;
            key.time = k[0].get<float>();
            if (track.property == P::Sprite) {
                if (k.size() != 2 || !k[1].is_string()) return where + "a sprite key must be [time, \"file\"]";
                std::string e = assets.LoadSprite(k[1].get<std::string>(), key.sprite);
                if (!e.empty()) return where + e;
            } else {
                // The time takes one element more, so a color key has five, such as [0.5, 1, 1, 1,
                // 1].
                if (static_cast<int>(k.size()) != width + 1) return where + "a key of this property has " + std::to_string(width) + " value(s) after the time";
                for (int i = 0; i < width; ++i) {
                    if (!k[static_cast<size_t>(i + 1)].is_number()) return where + "key values must be numbers";
                    key.v[i] = k[static_cast<size_t>(i + 1)].get<float>();
                }
            }
            track.keys.push_back(key);
        }
        // Keys may stand in any order in the file. The stable sort keeps those with equal times in
        // file order.
        std::stable_sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
        // The clip is stretched to its latest key: with a length of 1 and a last key at 1.5 it
        // becomes 1.5, while a length of 2 stays. The empty check above makes back() valid.
        clip.length = std::max(clip.length, track.keys.back().time);
        clip.tracks.push_back(std::move(track));
    }
    return "";
}

}  // namespace

std::string Assets::LoadAnimation(const std::string& relative, AnimationRef& out) {
    auto it = animations_.find(relative);
    if (it != animations_.end()) {
        out.clip = it->second;
        return "";
    }
    std::string text;
    if (!ReadTextFile(FullPath(relative), text)) return "no animation file " + FullPath(relative);
    // The false argument turns exceptions off; bad JSON comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return FullPath(relative) + ": not valid JSON";
    auto clip = std::make_shared<AnimationClip>();
    clip->path = relative;
    std::string e = ParseClip(j, *clip, *this);
    if (!e.empty()) return FullPath(relative) + ": " + e;
    // Handles share ownership of the clip with this map, so a clip lives on while a handle still
    // holds it.
    animations_[relative] = clip;
    out.clip = clip;
    return "";
}

}  // namespace pd
