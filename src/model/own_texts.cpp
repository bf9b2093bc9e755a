/*
 * Keeps every own text's key with its English and answers lookups in three layers: ownTextEnglish
 * scans the fixed table, OwnTexts puts a language's given texts in front of that English, and
 * OwnTextTranslator offers an OwnTexts to Qt's translation chain under its own context. ownText
 * asks the application's translators with that context and falls back to the table when none of
 * them answers. A language reaches ownText only once an OwnTextTranslator that holds it, through
 * setTexts, is installed with the application. Without one installed, every key reads as its
 * English.
 */
#include "model/own_texts.h"

#include <QCoreApplication>

namespace k26 {

namespace {

// ownTextEnglish searches this table from the top, so a key listed twice only ever yields its
// first English. ownTextTable hands out the entries in this order, unchanged. Keys are compared as
// Latin-1, and the English is read as UTF-8, which the arrows and ellipses in some entries need.
constexpr OwnTextEntry Table[] = {
    // The editor: group headings over the tool buttons, the captions above the canvas.
    {"lblToolGroup_0", "Project"},
    {"lblToolGroup_1", "Pages"},
    {"lblToolGroup_2", "Device"},
    {"lblToolGroup_3", "Download to panel"},
    {"lblToolGroup_4", "Try it"},
    {"cmdFnc_12", "Preview"},
    {"lblEditGroup_0", "Align"},
    {"lblEditGroup_1", "Same size"},
    {"lblEditGroup_2", "Equal spacing"},
    {"lblEditGroup_3", "Insert"},
    {"lblEditGroup_4", "Scenes and album"},
    {"lblEditGroup_5", "History"},
    {"lblPage", "Page"},
    {"lblLink", "Link"},
    {"lblProgress", "Download progress"},
    {"cmbPage@tip", "The page shown on the canvas"},
    {"cmbPort@tip", "How the panel is reached: USB cable or network"},
    {"prgBar@tip", "Download progress"},
    {"lblZoom", "Zoom"},
    {"chkGrid", "Grid"},
    {"chkPanelColours", "Panel colours"},
    // The link indicator.
    {"txtPanelLinked", "Panel linked"},
    {"txtNoPanelLinked", "No panel linked"},
    {"txtNoPanelAnswers", "No panel answers"},
    // The status line: the pointer, the component under it, the colour there.
    {"txtStatusPosition", "x %1, y %2"},
    {"txtStatusComponent", "%1 %2: Left %3, Top %4, Width %5, Height %6"},
    {"txtStatusNoComponent", "Page background"},
    {"txtStatusColour", "Colour RGB565 %1 (24-bit %2)"},
    {"txtKindButton", "Button"},
    {"txtKindLabel", "Label"},
    {"txtKindValue", "Value"},
    {"txtKindClock", "Clock"},
    {"txtKindPicture", "Picture"},
    {"txtKindBar", "Bar"},
    // The album window: its heading, the emblem on its last slot, its buttons.
    {"txtAlbumHeading", "Album"},
    {"txtAlbumEmblem", "HVN-K26 Album"},
    {"frmAlbum/cmdTool_2", "Tidy up"},
    {"frmAlbum/cmdTool_3", "Return"},
    // "Send to panels": its menu item, window, list and buttons.
    {"munSendPanels", "Send to panels..."},
    {"frmSendPanels", "Send to panels"},
    {"frmSendPanels/cmdAddAddress", "Add address..."},
    {"frmSendPanels/lblWhat", "Send:"},
    {"frmSendPanels/cmbWhat#0", "All"},
    {"frmSendPanels/cmbWhat#1", "All Page"},
    {"frmSendPanels/cmbWhat#2", "Now Page"},
    {"frmSendPanels/cmbWhat#3", "Now Time"},
    {"frmSendPanels/cmbWhat#4", "Album"},
    {"frmSendPanels/cmbWhat#5", "Scene"},
    {"frmSendPanels/tblPanels#0", "Address"},
    {"frmSendPanels/tblPanels#1", "Description"},
    {"frmSendPanels/tblPanels#2", "MAC"},
    {"frmSendPanels/tblPanels#3", "Password"},
    {"frmSendPanels/tblPanels#4", "Progress"},
    {"frmSendPanels/tblPanels#5", "Rows"},
    {"frmSendPanels/tblPanels#6", "State"},
    {"frmSendPanels/cmdStart", "Start"},
    {"frmSendPanels/cmdCancel", "Cancel"},
    {"frmSendPanels/cmdRetry", "Retry failed"},
    {"frmSendPanels/cmdReport", "Save report..."},
    {"frmSendPanels/cmdClose", "Close"},
    {"txtPasswordNone", "none"},
    {"txtPasswordTip", "The panel's password; empty: not checked"},
    {"txtFleetSending", "Sending %1 rows to each of %2 panels"},
    {"txtFleetEnded", "%1 of %2 panels took the whole download"},
    {"txtFleetRows", "%1 of %2"},
    // The download progress window.
    {"downloadProgress", "Downloading"},
    {"downloadProgress/lblHeading",
     "Sending the project. Keep the panel linked until the download ends."},
    {"downloadProgress/lblColumnPanel", "Panel"},
    {"downloadProgress/lblColumnProgress", "Progress"},
    {"downloadProgress/lblColumnStep", "Sending"},
    {"downloadProgress/cmdCancel", "Cancel"},
    {"downloadProgress/cmdCancel@tip", "Stop sending: the row on its way is the last"},
    {"txtRowsSent", "%1 of %2 rows"},
    {"txtCancelling", "Cancelling…"},
    {"txtStepPage", "Page %1 of %2"},
    {"txtStepTime", "Time"},
    {"txtStepAlbum", "Album picture %1 of %2"},
    {"txtStepScenes", "Scenes %1 to %2"},
    // The preview: its menu item and the virtual panel's window.
    {"munPreview", "Preview"},
    {"txtPreviewTitle", "Preview on the virtual panel"},
    // The report, the page map and the key sentences they share.
    {"munView", "View(&V)"},
    {"munPageMap", "Page map…"},
    {"munExportReport", "Export report…"},
    {"txtKeyNone", "No function"},
    {"txtKeyLinkNone", "Page link to no page"},
    {"txtKeyLink", "Page link → %1 \"%2\""},
    {"txtKeyLinkMissing", "Page link → %1, a page the project lacks"},
    {"txtKeyLinkSpecial", "Page link → the panel's page \"%1\""},
    {"txtKeyScene", "Scene %1 of zone %2"},
    {"txtKeySceneOff", "Off scene of zone %1"},
    {"txtKeyUp", "Channel %1 up"},
    {"txtKeyDown", "Channel %1 down"},
    {"txtKeyDimmer", "Dimmer channel %1 to %2 %"},
    {"txtKeyDimmerFade", "Dimmer channel %1 to %2 %, fade over %3"},
    {"txtKeyOnOff", "Channel %1 on and off"},
    {"txtKeyBell", "Bell on channel %1"},
    {"txtKeyUnknown", "Unknown function %1"},
    {"txtKeyRemote", "%1; remote key %2"},
    {"txtSeconds", "%1 s"},
    {"txtMinutes", "%1 min"},
    {"txtReportTitle", "Project report"},
    {"txtReportFile", "File: %1"},
    {"txtReportSha", "SHA-256: %1"},
    {"txtReportDate", "Date: %1"},
    {"txtReportCounts", "%1 pages, %2 keys, %3 components, %4 scenes in use, %5 album pictures"},
    {"txtReportPage", "Page %1 \"%2\""},
    {"txtReportKeyButton", "Button %1 \"%2\""},
    {"txtReportKeyPicture", "Picture %1"},
    {"txtReportNoKeys", "No keys on this page."},
    {"txtReportMap", "Map of page links"},
    {"txtReportMapNote", "An arrow is a Page Link key. Pages in red are reached from no path that "
                         "starts on page 1; red boxes are links to pages the project lacks."},
    {"txtReportScenes", "Zones and scenes in use"},
    {"txtReportScene", "Zone %1, scene %2"},
    {"txtReportSceneOff", "Zone %1, off scene"},
    {"txtReportSceneKeys", "called by keys: %1"},
    {"txtReportSceneEmpty", "no channels"},
    {"txtReportChannel", "channel %1 at %2 %"},
    {"txtReportNoScenes", "No scene is in use."},
    {"txtReportAlbum", "Album"},
    {"txtReportAlbumSlot", "Slot %1"},
    {"txtReportAlbumMissing", "missing: %1"},
    {"txtReportAlbumEmpty", "The album is empty."},
    {"txtReportFindings", "Findings of the check"},
    {"txtReportNoFindings", "The check found nothing to warn about."},
    {"txtReportNoCheck", "The check runs only from the command line: k26 check %1"},
    {"txtMapStart", "start"},
    {"txtMapUnreachable", "unreachable"},
    {"txtMapMissing", "page %1 missing"},
    {"txtMapPanelPage", "panel page"},
    {"txtPageMapTitle", "Page map"},
    {"txtPageMapHint", "Double-click a page to edit it."},
    {"txtReportSaveTitle", "Export report"},
    {"txtReportFilter", "PDF files (*.pdf)|*.pdf"},
    {"txtReportFailed", "The report could not be written: %1"},
};

} // namespace

// A view of the static array, valid for the whole run, made without copying any entry.
std::span<const OwnTextEntry> ownTextTable()
{
    return Table;
}

QString ownTextEnglish(QStringView key)
{
    // A linear walk over the whole table on each call, so every fallback to English pays for one
    // pass. Example: "txtStepTime" matches its entry and returns "Time".
    for (const OwnTextEntry &e : Table)
        if (key == QLatin1String(e.key))
            return QString::fromUtf8(e.english);
    // A null QString, which the callers here treat as "not a known key".
    return {};
}

// QHash::value yields an empty string for a key it lacks, so an absent entry and a blank one both
// end in the table's English. A key that is in neither the given texts nor the table yields empty.
QString OwnTexts::text(QStringView key) const
{
    // A line left without a text shows the English, as a missing line does.
    const QString given = m_given.value(key.toString());
    return given.isEmpty() ? ownTextEnglish(key) : given;
}

// The disambiguation and the plural count are ignored, so each key has exactly one text per
// language.
QString OwnTextTranslator::translate(const char *context, const char *sourceText, const char *,
                                     int) const
{
    // Returning empty for any other context lets Qt ask the next installed translator, so this one
    // never hides the program's other translations.
    if (qstrcmp(context, Context) != 0)
        return {};
    // The source text is the key itself, passed through Qt as UTF-8.
    const QString text = m_texts.text(QString::fromUtf8(sourceText));
    // Null for a key we do not know, so the application's next translator may answer.
    return text.isEmpty() ? QString() : text;
}

// Example: with no language applied, translate returns "txtKindClock" unchanged, which equals the
// key, so the table gives "Clock". With a language whose section sets that key, its text differs
// from the key and is returned as it is. A key known nowhere comes back empty.
QString ownText(QStringView key)
{
    // The key is held in a named QByteArray so that the pointer handed to translate stays valid
    // for the whole call.
    const QByteArray source = key.toUtf8();
    const QString text =
        QCoreApplication::translate(OwnTextTranslator::Context, source.constData());
    // Without a translator of ours the key itself comes back.
    return text == key ? ownTextEnglish(key) : text;
}

} // namespace k26
