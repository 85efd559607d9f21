// File names of the sound and media dialogs: what a name typed in the
// dialog refers to. Names follow the system's rules (platform/core/Paths.h):
// absolute with a drive ("C:..."), two leading separators or, on POSIX, a
// leading "/"; "\" and "/" both separate folders.
#pragma once

#include <QString>

namespace vidoka::media {

// True when the name is absolute by the rules above.
bool IsAbsoluteFileName(const QString& name);
// The name with its extension replaced by ext (with its dot), or ext
// appended when it has none.
QString ChangeFileExtension(const QString& name, const QString& ext);
// True when the name's last part has an extension.
bool HasFileExtension(const QString& name);
// The name with the separators of this platform.
QString NativeFileName(const QString& name);
// The last part of a name without its extension ("C:\a\b.wav" -> "b").
QString BareFileName(const QString& name);

// The recording's target for the text of the recorder's file field: the
// trimmed text with the extension ".wav", inside the sound folder unless it
// is absolute.
QString RecordingTarget(const QString& text, const QString& soundFolder);
// The file of the media player's file field: the text, with ".wav" when it
// has no extension, inside the sound folder unless it is absolute.
QString MediaFileFromText(const QString& text, const QString& soundFolder);

// Whether a file exists and is a file (not a folder).
bool FileExists(const QString& name);
// Whether the folder of a file name exists.
bool FolderOfFileExists(const QString& name);

}  // namespace vidoka::media
