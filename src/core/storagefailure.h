#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QSqlDatabase;
class SqlException;

// The local database file can fail its user in ways that no program fault explains. These name the failure and say it
// in a sentence for the user, which names the file and what to do.

enum class StorageFailure {
    None,
    /// The file, or its folder, cannot be written.
    ReadOnly,
    /// The disk is full or refuses to write.
    Full,
    /// The file is damaged, or is another program's database.
    Damaged,
    /// Something other than a folder stands where the file's folder belongs.
    NotAFolder,
    /// Another program holds the file, and lets nobody else read or write it meanwhile.
    InUse,
    /// A later version of the program wrote the file, in a form that this one does not know.
    Newer,
};

/// The kind of an SQL failure; None for a failure that is no fault of the file.
StorageFailure storageFailureOf(const SqlException &failure);

/// What is wrong with the open database, found by reading only. None for a sound file, and for a new one that is
/// empty or missing in a folder that can be written. A file of this version must have those columns in those tables.
StorageFailure storageProblem(const QSqlDatabase &database, const QMap<QString, QStringList> &currentColumns = {});

/// The version of the program that wrote the open database, when it is later than this one; else empty.
QString newerFileVersion(const QSqlDatabase &database);

/// Whether the file at that path, or a new one there, can be written: the file, if there is one, and its folder.
bool storageWritable(const QString &path);

/// The user's sentence for a failure of the file at that path; empty for None. A newer file names its version.
QString storageFailureText(StorageFailure failure, const QString &path, const QString &version = {});

/// storageFailureText() for the failure when the file is at fault; else the other text.
QString storageFailureTextOr(const SqlException &failure, const QString &path, const QString &otherwise);

/// The title of the box that shows these sentences.
QString storageFailureTitle();
