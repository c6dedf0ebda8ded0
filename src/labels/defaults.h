// The files the program ships and installs into a new working folder.
#pragma once

#include "files/status.h"
#include "labels/label_files.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace labels {

// Installs the language file, the label files of "F" and "E" and the pictures
// of the photo folder, each only when the folder holds no file of that name in
// any case. appDir ends with "/". Names the files it wrote in installed.
files::Status InstallDefaults(const QString& appDir, QStringList* installed = nullptr);

// The captions of the shipped label file: French for "F", English for any other letter.
LabelSet BuiltInLabels(const QString& languageCode);

// The shipped label file of a language, as its bytes (French for "F").
QByteArray ShippedLabelFile(const QString& languageCode);

// The built-in help of a language: French for "F", English for any other letter.
QUrl HelpPage(const QString& languageCode);

// The program's own window icon.
QString BuiltInIconPath();

} // namespace labels
