#include "model/page_in_file.h"

#include "model/project_reader.h"

#include <QBuffer>
#include <unistd.h>

namespace k26 {

Page PageInFile::read() const
{
    Page page;
    if (!file || size <= 0)
        return page;
    // pread leaves the file's position alone: pages can be read in any order, from any thread.
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::pread(file->file.handle(), bytes.data() + got, size_t(size - got),
                                  off_t(offset + got));
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    LineSource lines(device, bytes.size() + 1);
    lines.setLineLimit(MaxLineBytes);
    CodePage codePage(file->codePage);
    ProjectReader reader(lines, file->folder, codePage, ProjectReader::OnePage);
    walkPage(page, index, reader);
    return page;
}

} // namespace k26
