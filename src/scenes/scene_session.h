#pragma once

#include "model/project.h"

#include <functional>

namespace k26 {

// How the scene editor reaches a panel without linking the device: the application connects
// these to the panel link. Empty hooks mean no panel, so nothing is sent.
struct ScenePreview
{
    std::function<bool()> linked;               // a panel answers
    std::function<void(const SceneRec &)> send; // one preview frame of the scene
};

// What the scene windows keep from one opening to the next, for the whole run.
struct SceneSession
{
    SceneRec clipboard;         // filled by Copy, used by Paste
    bool previewOutput = false; // the editor's "Output for preview"
    ScenePreview preview;
};

} // namespace k26
