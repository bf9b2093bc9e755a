#include "model/own_texts.h"

#include <QCoreApplication>

namespace k26 {

namespace {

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
};

} // namespace

std::span<const OwnTextEntry> ownTextTable()
{
    return Table;
}

QString ownTextEnglish(QStringView key)
{
    for (const OwnTextEntry &e : Table)
        if (key == QLatin1String(e.key))
            return QString::fromUtf8(e.english);
    return {};
}

QString OwnTexts::text(QStringView key) const
{
    // A line left without a text shows the English, as a missing line does.
    const QString given = m_given.value(key.toString());
    return given.isEmpty() ? ownTextEnglish(key) : given;
}

QString OwnTextTranslator::translate(const char *context, const char *sourceText, const char *,
                                     int) const
{
    if (qstrcmp(context, Context) != 0)
        return {};
    const QString text = m_texts.text(QString::fromUtf8(sourceText));
    // Null for a key we do not know, so the application's next translator may answer.
    return text.isEmpty() ? QString() : text;
}

QString ownText(QStringView key)
{
    const QByteArray source = key.toUtf8();
    const QString text =
        QCoreApplication::translate(OwnTextTranslator::Context, source.constData());
    // Without a translator of ours the key itself comes back.
    return text == key ? ownTextEnglish(key) : text;
}

} // namespace k26
