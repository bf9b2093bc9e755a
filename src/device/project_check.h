#pragma once

// What `k26 check` finds in a project: pages the download refuses, links to pages that do not
// exist, pages no Page Link reaches, pages sharing the panel's memory with the scenes or the album,
// missing pictures and captions no installed font can draw.

#include "model/project.h"

#include <QStringList>
#include <QTextStream>
#include <memory>
#include <optional>

namespace k26 {

// How the check tells what it found.
struct CheckStyle
{
    bool json = false;
    bool all = false; // every page and every missing picture on its own line
};

// Gathers the findings page by page (so that a project read one page at a time is never held
// whole), then prints the summary and the warnings as `k26 check` does.
class ProjectCheck
{
public:
    // `p` gives the tables (page count, album, names); it must outlive the check.
    ProjectCheck(const Project &p, CheckStyle style);
    ~ProjectCheck();
    ProjectCheck(const ProjectCheck &) = delete;
    ProjectCheck &operator=(const ProjectCheck &) = delete;

    void addPage(const Page &pg, int i);
    void addScene(const SceneRec &scene, int i);
    // Prints what was found; the number of findings.
    qsizetype print(const QString &file, const QString &codePage, QTextStream &out);

private:
    class Findings;
    std::unique_ptr<Findings> m_findings;
};

// The warnings the check gives, one a line, as it prints them (without the leading "Warning: "):
// of a project file (nullopt when it cannot be read), or of a project as it stands.
std::optional<QStringList> checkWarnings(const QString &file, const QString &codePage);
QStringList checkWarnings(const Project &p);

} // namespace k26
