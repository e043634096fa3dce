#pragma once

#include "remotedata.h"

/// The portal tables to which the user can add records.
enum class ReferenceKind { Producer = 0, Appellation = 2, Locality = 3, Denomination = 4 };

QString portalTable(ReferenceKind kind);
QString referencePicture(ReferenceKind kind);

/// An existing record that resembles the one being entered.
struct SimilarRecord
{
    quint64 id;
    QString name;
    QString description; ///< rich text
    int percent;
};

/// Describes the rows of RemoteData::getSameRecords(), in their order, with one request. Those that the portal does
/// not describe are left out; a failure stays in the client's last error.
QList<SimilarRecord> describeCandidates(RemoteData &remote, ReferenceKind kind, const RemoteData::Rows &candidates);
