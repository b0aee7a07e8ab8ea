/*
 * Turns a speaker or general into what stands for them: a masked face, cut from a sheet or
 * replaced by a stock figure when the sheet lacks the name, and the path of a recording.
 */
#include "views/story/speaker.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/format.hpp"
#include "models/busho.hpp"
#include "views/view.hpp"

namespace morvane {

Group& newSpeakerFace(Group& parent, std::string_view name, float height, const std::string& mask) {
    Group& window = parent.add<Group>();
    const Sheet& faces = cut_in_for_mask_config.SHEET(parent.display());
    Image& face =
        faces.has(name) ? window.add<Image>(faces.frame(name)) : newImage(window, "velkor_story/mobu.png");
    // Only the face is scaled, not the window, so the mask keeps its own size. A frame 152 high
    // shown at 76 is halved.
    face.scaled(height / face.height());
    window.setMask(ImagesDir + mask);
    return window;
}

std::string voiceOf(const Busho& busho, std::string_view recording) {
    return formatText("busho_open/%d_%s.mp3", busho.id, recording);
}

} // namespace morvane
