/*
 * Turns the command line into StartOptions. For printCaptions, it prints the language and file
 * used, then one "target=caption" line per named line target.
 */
#include "app/start_options.h"

#include "app/frm_main.h"
#include "app/mdu_language.h"
#include "model/settings.h"
#include <QCommandLineParser>
#include <QTextStream>

namespace k26 {

StartOptions parseStartOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("HVN-K26 Designer: pages for the HVN-K26 panel"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption print(
        QStringLiteral("print-captions"),
        QStringLiteral(
            "Apply the stored language, print the language file and the captions, and exit."));
    parser.addOption(print);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A project file (.hvp) to open at start."),
                                 QStringLiteral("[file]"));
    // Exits the program here for --help, --version or a parse error.
    parser.process(arguments);

    StartOptions options;
    options.printCaptions = parser.isSet(print);
    // Only the first positional argument is used.
    if (!parser.positionalArguments().isEmpty())
        options.file = parser.positionalArguments().constFirst();
    return options;
}

int printCaptions(frmMain &window, const Settings &settings)
{
    window.ApplyLanguage(settings.ReadLanguage());
    QTextStream out(stdout);
    out << "language " << window.language() << '\n';
    out << "file " << window.languageFile() << '\n';
    for (const char *target : mduLanguage::lineTargets()) {
        // Skipped lines have no target and print nothing.
        if (!target)
            continue;
        // A target missing from the window prints with an empty caption.
        out << target << '=' << mduLanguage::captionOf(&window, target) << '\n';
    }
    return 0;
}

} // namespace k26
