#pragma once

#include "referencedialog.h"
#include "similarrecords.h"

/// A dialog that creates its record on the portal, unless the user prefers one of the similar records found there.
class PortalRecordDialog : public ReferenceDialog
{
    Q_OBJECT

protected:
    /// A value that the search for similar records compares.
    struct Criterion
    {
        QString field;
        QString value;
        int weight;
    };

    PortalRecordDialog(ReferenceKind kind, const QString &picture, QSize size, QWidget *parent);

    virtual bool checkInput() { return checkName(); }
    virtual QVariantHash record() const = 0;
    /// By default the name alone. Empty values are not sent.
    virtual QList<Criterion> criteria() const;
    /// What is shown while the portal is asked; nothing when it is empty.
    virtual QString waitText() const;
    virtual void reportInsertFailure(const QString &error);

private:
    quint64 save() final;
    /// Refuses a text that the portal would store with "?" in place of some characters, for good.
    bool checkSendable();
    /// Returns the guard that hides it again.
    [[nodiscard]] auto showWait();
    RemoteData::Rows findSimilar();
    quint64 choose(const RemoteData::Rows &candidates) const;
    quint64 insert(const QVariantHash &record);

    ReferenceKind m_kind;
};
