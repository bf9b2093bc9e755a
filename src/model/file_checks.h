#pragma once

#include <QFile>
#include <QString>

class QImage;

namespace k26 {

// Checks on the files the program reads and replaces, so that a device, a pipe or a huge file
// is refused before time or memory is spent on it, and a save never replaces what is not a file.

// The system's text for an error number ("No space left on device").
QString systemReason(int error);

// "Cannot save to <path>: <reason>", the one way a failed save is told.
QString cannotSave(const QString &path, const QString &reason);

// Opens path for reading when it is a regular file of at most maxBytes; otherwise false with
// the reason in *why (`noun` names the file for the user: "project file", "settings file").
// The file is opened without waiting (a pipe without a writer would block) and checked after
// opening, so what is checked is what is read.
bool openRegularFile(QFile &file, const QString &path, qint64 maxBytes, const QString &noun,
                     QString *why);

// Why a save must not replace path; empty when it may: path does not exist yet, or it is a
// regular file, or a symbolic link to one (the file it points to is replaced, the link stays).
QString refuseToReplace(const QString &path);

// Writes all of data to the file, retrying short writes, so that a full disk is reported with
// the system's reason instead of a silently short file. False with the reason in *why.
bool writeAll(QFileDevice &file, const char *data, qint64 size, QString *why);

// Replaces path with bytes as a whole (see FileReplacer). False with the reason in *why.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *why);
// Replaces path with the image as a PNG, the same way.
bool replacePng(const QString &path, const QImage &image, QString *why);

// Command-line arguments arrive as bytes and are decoded as UTF-8, the system's encoding for
// file names. A name whose bytes are not valid UTF-8 cannot be represented as text, so it could
// be neither opened nor written under its own name. The message names each such argument and
// says so; it is empty when every argument is fine.
QString undecodableArguments(int argc, char **argv);

// The start of a line for a message: at most `chars` characters, control characters shown as
// "?", and "..." when the line is longer.
QString linePrefix(const QString &line, int chars = 40);

} // namespace k26
