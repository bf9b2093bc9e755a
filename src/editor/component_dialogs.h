#pragma once

#include "model/records.h"

#include <QStringList>
#include <optional>

class QWidget;

namespace k26 {

class Prompter;

// What a property dialog is handed besides the record.
struct DialogContext
{
    QStringList pageNames; // pages 0..MaxPageIndex, for the page-link lists
    Prompter &prompter;
    QWidget *parent = nullptr;
};

// Shows a kind's property dialog, modal, on a copy of `rec`. Gives the record as OK stored it,
// or nothing when the dialog was cancelled (or `rec` is not of the row's kind).
using ComponentDialog = std::optional<AnyRecord> (*)(const AnyRecord &rec,
                                                     const DialogContext &context);

// The property dialog of a kind, or nullptr for a kind that has none (the Clock).
ComponentDialog componentDialog(Kind kind);

} // namespace k26
