/*
 * Asks for a name, a category and an origin, and gives them back as the columns of a new record.
 * The two trees are filled from portal tables once the constructor is done. fillTree() hides each
 * row's id in the item's whatsThis text, where currentId() finds it for record(). checkInput() has
 * to succeed before record(), which needs a current item in both trees.
 */
#include "appellation_form.h"

#include "application.h"
#include "ui_appellation_form.h"
#include "widgethelpers.h"

namespace {

// Positions in a row; the field lists in treateCategorie() and treateProvenance() must keep this
// order.
enum Column { Id, Text, Parent };

// An item counts as within itself, so a row that names itself as parent is caught too.
bool isWithin(const QTreeWidgetItem *item, const QTreeWidgetItem *ancestor)
{
    while (item && item != ancestor)
        item = item->parent();
    return item != nullptr;
}

/// Fills a tree from a portal table whose fields are an id, a text and the parent's id.
void fillTree(QTreeWidget &tree, const QString &table, const QStringList &fields)
{
    RemoteData &remote = *Application::instance()->remoteData();
    // Keyed by id, so of two rows with the same id the later one wins and one item is made for it.
    QMap<QString, QStringList> rows;
    for (const QStringList &row : remote.getFieldsFromTable(table, fields, {}, {}, true))
        rows.insert(row.value(Id), row);
    if (remote.hasError())
        showMessageBox(remote.errorMessage());

    // All items exist before any is linked, since a child's row may come before its parent's.
    QHash<QString, QTreeWidgetItem *> items;
    for (const QStringList &row : std::as_const(rows)) {
        auto *item = new QTreeWidgetItem({row.value(Text)});
        item->setWhatsThis(0, row.value(Id));
        items.insert(row.value(Id), item);
    }
    QList<QTreeWidgetItem *> topLevel;
    for (const QStringList &row : std::as_const(rows)) {
        QTreeWidgetItem *item = items.value(row.value(Id));
        QTreeWidgetItem *parent = items.value(row.value(Parent));
        // A row with an unknown parent goes to the top level, and so does one that would close a
        // loop. If 1 and 2 name each other, 1 is put under 2; then 2 finds its parent 1 within
        // itself and stays on top.
        if (parent && !isWithin(parent, item))
            parent->addChild(item);
        else
            topLevel.append(item);
    }
    tree.addTopLevelItems(topLevel);
    tree.sortByColumn(0, Qt::AscendingOrder);
    tree.expandAll();
    tree.setEnabled(true);
}

quint64 currentId(const QTreeWidget &tree)
{
    // Needs a current item; checkInput() makes sure of it.
    return tree.currentItem()->whatsThis(0).toULongLong();
}

} // namespace

appellation_form::appellation_form(const QString &name, QWidget *parent)
    : PortalRecordDialog(ReferenceKind::Appellation, ":/img/general.png", {640, 480}, parent),
      m_ui(std::make_unique<Ui::appellation_form>())
{
    m_ui->setupUi(body());
    retranslate();
    setFieldOrder({m_ui->le_nom, m_ui->lw_provenance, m_ui->lw_categ});
    setNameField(m_ui->le_nom, name);
    // Runs from the event loop after the constructor has returned, and not at all if the dialog is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        treateCategorie();
        treateProvenance();
    });
}

appellation_form::~appellation_form() = default;

bool appellation_form::checkInput()
{
    // Stops at the first check that fails, so at most one hint is asked for at a time.
    return checkName() && (m_ui->lw_categ->currentItem() || hint(tr("Please select a category"), m_ui->lw_categ))
           && (m_ui->lw_provenance->currentItem() || hint(tr("Please select an origin"), m_ui->lw_provenance));
}

QVariantHash appellation_form::record() const
{
    return {{"Appellation_name", name()},
            {"Categorie_id", currentId(*m_ui->lw_categ)},
            {"Provenance_id", currentId(*m_ui->lw_provenance)}};
}

void appellation_form::retranslate()
{
    setTitle(tr("Add an appellation"));
    m_ui->retranslateUi(body());
}

void appellation_form::treateCategorie()
{
    fillTree(*m_ui->lw_categ, "Categorie",
             {"Categorie.Categorie_id", "Categorie.Categorie_desc", "Categorie.Categorie_ref"});
}

void appellation_form::treateProvenance()
{
    fillTree(*m_ui->lw_provenance, "Provenance",
             {"Provenance.Provenance_id", "Provenance.Provenance_name", "Provenance.Provenance_ref"});
}
