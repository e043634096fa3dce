/*
 * Feeds a QCompleter from searches on the portal. Setting a prefix runs the search, or takes a
 * remembered result, then rebuilds the model from the ids found and only then informs the base
 * class. Two stores work together: resultCache keeps the ids found for each text, and valuesById
 * keeps the field values from which row texts are made and on which the offline search runs. Calls
 * to the portal can outlive this object, so callers must expect it to be gone afterwards.
 */
#include "quicksearchcompleter.h"

#include "texthelpers.h"

#include <QPointer>
#include <QStandardItemModel>

#include <algorithm>

namespace {

// Each entry has the default cost of 1, so this counts texts; beyond it QCache drops the least
// recently used.
constexpr int rememberedTexts = 1024;
constexpr int shortestSearch = 2;

struct Proposal
{
    quint64 id;
    QString text;
    QString foldedText;
    bool beginsWithPrefix;
};

// For "mar", "Margaux" comes before "Château Margaux", though it is later in the alphabet. The id
// settles equal texts, which keeps the order stable between searches.
bool prefixFirstLess(const Proposal &left, const Proposal &right)
{
    if (left.beginsWithPrefix != right.beginsWithPrefix)
        return left.beginsWithPrefix;
    return std::tie(left.foldedText, left.id) < std::tie(right.foldedText, right.id);
}

} // namespace

QuickSearchCompleter::QuickSearchCompleter(RemoteData *remote, QString table, RemoteData::WeightedFields fields,
                                           QObject *parent)
    : QCompleter(parent), m_remote(remote), m_table(std::move(table)), m_fields(std::move(fields)),
      m_model(new QStandardItemModel(0, 1, this)), resultCache(rememberedTexts)
{
    setModel(m_model);
}

QStringList QuickSearchCompleter::fieldNames() const
{
    // Same order as m_fields, and so as the value lists in valuesById.
    QStringList names;
    for (const auto &[name, weight] : m_fields)
        names.append(name);
    return names;
}

QString QuickSearchCompleter::textForId(quint64 id)
{
    if (id != 0 && !valuesById.contains(id)) {
        const QPointer alive(this);
        const RemoteData::Rows rows =
            m_remote->getFieldsFromTable(tableExpression(), fieldNames(), {m_table + "_id=" + QString::number(id)});
        if (!alive)
            return {};
        // Without exactly one row the id stays unknown: the text is empty and the next call asks
        // again.
        if (rows.size() == 1)
            setValues(id, rows.first());
    }
    return id != 0 ? joinValues(valuesById.value(id)) : QString();
}

QMap<quint64, QString> QuickSearchCompleter::currentTexts() const
{
    QMap<quint64, QString> texts;
    for (int row = 0; row < m_model->rowCount(); ++row)
        texts.insert(m_model->item(row)->data(Qt::UserRole).toULongLong(), m_model->item(row)->text());
    return texts;
}

void QuickSearchCompleter::setValues(quint64 id, const QStringList &values)
{
    valuesById.insert(id, values);
}

void QuickSearchCompleter::clearCache()
{
    // Values already met stay, so known ids still have their texts.
    resultCache.clear();
}

QString QuickSearchCompleter::folded(const QString &text)
{
    return removeAccents(text.trimmed().toLower());
}

void QuickSearchCompleter::setCompletionPrefix(const QString &prefix)
{
    const QPointer alive(this);
    // QCompleter's slot of this name is not virtual, so this search runs only for calls made
    // through this class. It comes before the model is touched because the object may not survive
    // it.
    const QList<quint64> ids = search(prefix);
    if (!alive)
        return;
    updateModel(ids, prefix);
    QCompleter::setCompletionPrefix(prefix);
}

QString QuickSearchCompleter::joinValues(const QStringList &values)
{
    QStringList shown;
    for (const QString &value : values) {
        // {"Margaux", " ", "NULL", "Rouge"} gives "Margaux - Rouge".
        if (const QString text = value.trimmed(); !text.isEmpty() && text != "NULL")
            shown.append(text);
    }
    return shown.join(" - ");
}

QString QuickSearchCompleter::tableExpression() const
{
    // These two tables are joined to Company, so that fields held there can be read by the same
    // query.
    for (const QString company : {"Producteur", "Fournisseur"}) {
        if (m_table.compare(company, Qt::CaseInsensitive) == 0)
            return QString("%1 INNER JOIN Company ON Company.Company_id = %1.Company_id").arg(company);
    }
    return m_table;
}

QList<quint64> QuickSearchCompleter::search(const QString &prefix)
{
    // Blanks do not count: "a " is still one character, and the portal is not asked.
    if (prefix.simplified().size() < shortestSearch)
        return {};
    if (const QList<quint64> *remembered = resultCache.object(prefix))
        return *remembered;

    const QPointer alive(this); // the tab can be closed while the portal answers
    const RemoteData::QuickSearchResult matches = m_remote->quickSearch(prefix, m_table, m_fields);
    if (!alive)
        return {};
    QList<quint64> ids = m_remote->hasError() ? searchKnown(prefix) : learn(matches);
    // The cache owns this list and may delete it at a later insertion, hence the copy that is
    // returned.
    resultCache.insert(prefix, new QList(ids));
    return ids;
}

QList<quint64> QuickSearchCompleter::learn(const RemoteData::QuickSearchResult &matches)
{
    QList<quint64> ids;
    for (const auto &[id, texts] : matches) {
        ids.append(id);
        // The loop below appends, so running it for a known id would lengthen its list beyond one
        // value per field.
        if (valuesById.contains(id))
            continue;
        for (const auto &[name, weight] : std::as_const(m_fields))
            valuesById[id].append(texts.value(name));
    }
    return ids;
}

QList<quint64> QuickSearchCompleter::searchKnown(const QString &prefix) const
{
    const QStringList words = folded(prefix).simplified().split(' ');
    QList<quint64> ids;
    for (const auto &[id, values] : valuesById.asKeyValueRange()) {
        const QString text = folded(values.join(' '));
        // One matching word is enough, anywhere in the record. The hash gives no useful order;
        // updateModel sorts.
        if (std::ranges::any_of(words, [&text](const QString &word) { return text.contains(word); }))
            ids.append(id);
    }
    return ids;
}

void QuickSearchCompleter::updateModel(const QList<quint64> &ids, const QString &prefix)
{
    const QString foldedPrefix = folded(prefix);
    QList<Proposal> proposals;
    for (const quint64 id : ids) {
        const QString text = joinValues(valuesById.value(id));
        const QString foldedText = folded(text);
        proposals.append({id, text, foldedText, foldedText.startsWith(foldedPrefix)});
    }
    std::sort(proposals.begin(), proposals.end(), prefixFirstLess);

    QList<QStandardItem *> items;
    for (const Proposal &proposal : std::as_const(proposals)) {
        items.append(new QStandardItem(proposal.text));
        items.last()->setData(proposal.id, Qt::UserRole);
    }
    // Clearing deletes the old items; the model then owns the new ones.
    m_model->setRowCount(0);
    m_model->invisibleRootItem()->appendRows(items);
}
