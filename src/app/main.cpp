/*
 * Starts the designer. With --print-captions a main window is built but never shown, its captions
 * are printed and that exit code is returned; otherwise the designer is made, any undecodable
 * argument is warned about, and the designer starts.
 */
#include "app/designer.h"
#include "app/start_options.h"
#include "model/file_checks.h"

#include <QApplication>

using namespace k26;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("k26designer"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.5.1"));
    // Parsed after the version is set, since --version prints it and exits here.
    const StartOptions options = parseStartOptions(QCoreApplication::arguments());

    if (options.printCaptions) {
        Settings settings;
        Project project;
        QtPrompter prompter;
        MduSaveData saveData(project, prompter);
        frmMain window(project, prompter, settings, saveData);
        return printCaptions(window, settings);
    }

    Designer designer;
    // A name that cannot be represented would open some other name; it is reported before the
    // wizard instead.
    const QString undecodable = undecodableArguments(argc, argv);
    if (!undecodable.isEmpty()) {
        designer.window().showMaximized();
        designer.prompter().message(undecodable, QStringLiteral("HVN-K26"),
                                    Prompter::Icon::Warning);
    }
    // The file from the command line is dropped when that warning was shown.
    designer.start(undecodable.isEmpty() ? options.file : QString());
    return app.exec();
}
