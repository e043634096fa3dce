#pragma once

#include "remotedata.h"

#include <QCache>
#include <QCompleter>

class QStandardItemModel;

/// Proposes the records of one portal table for a typed text, or those already met when the portal is away.
/// Each row holds its record's id under Qt::UserRole.
class QuickSearchCompleter : public QCompleter
{
    Q_OBJECT

public:
    QuickSearchCompleter(RemoteData *remote, QString table, RemoteData::WeightedFields fields,
                         QObject *parent = nullptr);

    const QString &table() const { return m_table; }
    QStringList fieldNames() const;

    /// Asks the portal about a record that was never met. Empty when there is none.
    QString textForId(quint64 id);
    /// The texts of the rows that the last search gave, by id.
    QMap<quint64, QString> currentTexts() const;

    /// Makes a record known, with one value per field.
    void setValues(quint64 id, const QStringList &values);
    /// Forgets which records each text found, so that a new one can be found.
    void clearCache();

    /// The form in which texts are compared: lower case, without accents or blanks at the ends.
    static QString folded(const QString &text);

public slots:
    void setCompletionPrefix(const QString &prefix);

private:
    static QString joinValues(const QStringList &values);

    QString tableExpression() const;
    QList<quint64> search(const QString &prefix);
    QList<quint64> learn(const RemoteData::QuickSearchResult &matches);
    QList<quint64> searchKnown(const QString &prefix) const;
    void updateModel(const QList<quint64> &ids, const QString &prefix);

    RemoteData *m_remote;
    QString m_table;
    RemoteData::WeightedFields m_fields;
    QStandardItemModel *m_model;
    QCache<QString, QList<quint64>> resultCache;
    QHash<quint64, QStringList> valuesById;
};
