/*
 * Turns a key's stored parameters into one readable sentence. keySentence picks an OwnTexts
 * template by function code and fills it, while helpers add the project's channel, page and scene
 * names where they exist. A remote key, when one is set, wraps the whole sentence in a further
 * template.
 */
#include "model/key_sentences.h"

#include "model/key_functions.h"
#include "model/project.h"

namespace k26 {

namespace {

// "12", or "12 "Stage left"" when the project names the channel.
QString channelText(int code, const Project &p)
{
    // DmxChannel is stored as channel - 1, so code 11 shows as "12"; a name is looked up only for
    // codes 0 to ChannelSlots - 2.
    const QString number = QString::number(code + 1);
    if (code < 0 || code >= ChannelSlots - 1 || p.ChannelNames[size_t(code)].isEmpty())
        return number;
    return QStringLiteral("%1 \"%2\"").arg(number, p.ChannelNames[size_t(code)]);
}

QString linkSentence(int linkPage, const Project &p, const OwnTexts &t)
{
    if (linkPage == 0)
        return t.text(u"txtKeyLinkNone");
    const QStringList special = specialPageEntries(SpecialPageList::Button);
    // Codes 102..107 are checked before the page range, so they stay the panel's own pages even in
    // a project with that many pages; the Button list's spelling is used.
    const int s = linkPage - SpecialPageFirst;
    if (s >= 0 && s < special.size())
        return t.text(u"txtKeyLinkSpecial").arg(special[s]);
    if (linkPage < 1 || linkPage - 1 > p.MaxPageIndex)
        return t.text(u"txtKeyLinkMissing").arg(linkPage);
    return t.text(u"txtKeyLink").arg(linkPage).arg(p.pageName(linkPage - 1));
}

QString sceneSentence(const KeyParams &k, const Project &p, const OwnTexts &t)
{
    QString s = k.SceneNumber == 0 ? t.text(u"txtKeySceneOff").arg(k.SceneZone + 1)
                                   : t.text(u"txtKeyScene").arg(k.SceneNumber).arg(k.SceneZone + 1);
    // The scene's flat index among the stored scenes; zone 0, scene 3 gives index 3. The name is
    // added only when the slot is valid and named.
    const int index = k.SceneZone * ScenesPerZone + k.SceneNumber;
    if (k.SceneZone >= 0 && k.SceneNumber >= 0 && k.SceneNumber < ScenesPerZone &&
        index < StoredScenes && !p.Scenes(index).Name.isEmpty())
        s += QStringLiteral(" \"%1\"").arg(p.Scenes(index).Name);
    return s;
}

} // namespace

QString fadeSpan(int fadeTime, const OwnTexts &texts)
{
    // Fade code 0 (instantaneous) and unknown codes give an empty span, which keySentence takes as
    // no fade.
    if (fadeTime <= 0 || fadeTime >= int(FadeSeconds.size()))
        return {};
    const int s = FadeSeconds[size_t(fadeTime)];
    if (s < 60)
        return texts.text(u"txtSeconds").arg(s);
    // Minutes may be fractional: 90 seconds gives "1.5" and 60 gives "1".
    return texts.text(u"txtMinutes").arg(QString::number(s / 60.0));
}

QString keySentence(const KeyParams &k, const Project &p, const OwnTexts &t)
{
    const QString channel = channelText(k.DmxChannel, p);
    QString s;
    switch (k.KeyFunction) {
    case KeyUnused:
        s = t.text(u"txtKeyNone");
        break;
    case KeyPageLink:
        s = linkSentence(k.LinkPage, p, t);
        break;
    case KeyScene:
        s = sceneSentence(k, p, t);
        break;
    case KeyUpDown:
        // UpDown 0 means up; any other value reads as down.
        s = t.text(k.UpDown == 0 ? u"txtKeyUp" : u"txtKeyDown").arg(channel);
        break;
    case KeyDimmer: {
        const QString percent = QString::number(levelToPercent(k.Level));
        const QString fade = fadeSpan(k.FadeTime, t);
        s = fade.isEmpty() ? t.text(u"txtKeyDimmer").arg(channel, percent)
                           : t.text(u"txtKeyDimmerFade").arg(channel, percent, fade);
        break;
    }
    case KeyOnOff:
        s = t.text(u"txtKeyOnOff").arg(channel);
        break;
    case KeyBellPress:
        s = t.text(u"txtKeyBell").arg(channel);
        break;
    default:
        // Code 7 and any unknown code show the number itself.
        s = t.text(u"txtKeyUnknown").arg(k.KeyFunction);
        break;
    }
    const QStringList remote = irEntries();
    // Remote key 0 ("None") and codes past the list leave the sentence unwrapped.
    if (k.IRCode > 0 && k.IRCode < remote.size())
        s = t.text(u"txtKeyRemote").arg(s, remote[k.IRCode]);
    return s;
}

} // namespace k26
