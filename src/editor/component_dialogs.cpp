// The kind-to-dialog table: which property dialog a double-click on a component opens.
#include "editor/component_dialogs.h"

#include "dialogs/frm_set_bar.h"
#include "dialogs/frm_set_btn.h"
#include "dialogs/frm_set_lbl.h"
#include "dialogs/frm_set_pic.h"
#include "dialogs/frm_set_val.h"

#include <array>

namespace k26 {

namespace {

template <typename Dialog> std::optional<AnyRecord> run(Dialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return AnyRecord(dialog.record());
}

// A dialog that needs the record and the prompter.
template <typename Dialog, typename Rec>
std::optional<AnyRecord> plain(const AnyRecord &rec, const DialogContext &context)
{
    const Rec *r = std::get_if<Rec>(&rec);
    if (!r)
        return std::nullopt;
    Dialog dialog(*r, context.prompter, context.parent);
    return run(dialog);
}

// A dialog that also offers the project's pages as link targets.
template <typename Dialog, typename Rec>
std::optional<AnyRecord> withPages(const AnyRecord &rec, const DialogContext &context)
{
    const Rec *r = std::get_if<Rec>(&rec);
    if (!r)
        return std::nullopt;
    Dialog dialog(*r, context.pageNames, context.prompter, context.parent);
    return run(dialog);
}

// One row per kind, in the order of Kind.
const std::array<ComponentDialog, 6> Dialogs = {{
    withPages<frmSetBtn, ButtonRec>,  // Button
    plain<frmSetLbl, LabelRec>,       // Label
    plain<frmSetVal, ValueRec>,       // Value
    nullptr,                          // Clock: no dialog
    withPages<frmSetPic, PictureRec>, // Picture
    plain<frmSetBar, BarRec>,         // Bar
}};

} // namespace

ComponentDialog componentDialog(Kind kind)
{
    return Dialogs.at(std::size_t(kind));
}

} // namespace k26
