#pragma once

#include "model/key_functions.h"
#include "model/own_texts.h"
#include "model/page.h"

#include <QString>

namespace k26 {

struct Project;

// What a Button or Picture does on the panel, in the words of a person reading a report or a
// comparison: "Page link → 3 "Lights"", "Scene 5 of zone 2", "Dimmer channel 40 to 75 %, fade
// over 4 s". Pages are counted from 1 and zones from 1, as the property dialogs show them; a
// channel the project names carries its name. `texts` gives the language (English by default).
QString keySentence(const KeyParams &key, const Project &project, const OwnTexts &texts = {});

// A fade-time code as a length of time: "4 s", "1.5 min"; empty for "instantaneously" and for a
// code the list lacks.
QString fadeSpan(int fadeTime, const OwnTexts &texts = {});

} // namespace k26
