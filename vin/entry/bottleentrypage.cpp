/*
 * Builds the entry page and fills its form. Each opening goes through initAddBottlePage(), which
 * empties the fields, loads references and suppliers from the local database, and takes the
 * remaining lists from the portal or, when that is not alive, from the database as well. List
 * entries carry their record id as item data; showId() and typedId() translate between that id and
 * the visible text, with 0 standing for none. fillList() and showId() block the box's signals,
 * because a change of index can start a wine search.
 */
#include "bottleentrypage.h"

#include "application.h"
#include "entrypagelook.h"
#include "exceptions.h"
#include "quicksearchcompleter.h"
#include "suppliers.h"
#include "ui_bottleentrypage.h"

namespace {

// Preselected in both the portal's and the stored list. If a list lacks this id, the box stays
// blank and firstRefusal() asks for a format.
constexpr quint64 usualCapacityId = 1;
// Fewer than firstRefusal() accepts: in 2024 the list begins at 2027, yet 2029 can still be typed.
constexpr int listedFutureVintages = 3;

ListEntry numberEntry(int number)
{
    return {QString::number(number), quint64(number)};
}

ListEntries keepingPeriods()
{
    ListEntries periods;
    // Steps of 1 up to 30, of 5 up to 50, then of 10: 29, 30, 35, ... 50, 60, ... 150. Values in
    // between, such as 37, can be typed.
    for (int years = 0; years <= 150; years += years < 30 ? 1 : years < 50 ? 5 : 10)
        periods.append(numberEntry(years));
    return periods;
}

} // namespace

BottleEntryPage::BottleEntryPage(NoticeBox &notices, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::BottleEntryPage>()), m_notices(notices)
{
    m_ui->setupUi(this);
    dressEntryPage(*this, *m_ui->label_3);
    setUpReferenceFields();
    setUpSearch();
    connect(m_ui->pb_add_annuler_bouteille, &QPushButton::clicked, this, &BottleEntryPage::cancelled);
    connect(m_ui->pb_add_valider_bouteille, &QPushButton::clicked, this, &BottleEntryPage::pushButtonAddBottlesSlot);
    setFocusProxy(m_ui->quickSearchLineEdit);
}

BottleEntryPage::~BottleEntryPage()
{
    // The fields outlive the members, and signal the end of editing as they lose the focus.
    for (const QLineEdit *field : findChildren<QLineEdit *>())
        field->disconnect(this);
}

StorageWidget *BottleEntryPage::storageTree() const
{
    return m_ui->storageWid;
}

bool BottleEntryPage::initAddBottlePage()
{
    m_ui->pb_add_valider_bouteille->setEnabled(false);
    // Runs on every way out, including the exception from loadPortalLists(). It also brings back
    // the button that a successful addition left disabled.
    const auto enableAdd = qScopeGuard([this] { m_ui->pb_add_valider_bouteille->setEnabled(true); });

    clearForm();
    createWineTiles();
    loadKnownReferences();
    loadSuppliers();
    loadYears();
    if (Application::instance()->remoteData()->isAlive())
        return loadPortalLists();
    loadStoredLists();
    return true;
}

quint64 BottleEntryPage::typedId(const QComboBox *box)
{
    // Of two entries with one name, the one that was picked counts.
    const bool picked = box->currentIndex() >= 0 && box->itemText(box->currentIndex()) == box->currentText();
    // With two entries "Clos" of ids 5 and 9, picking the second gives 9 and typing the name gives
    // 5. A text that matches no entry leads to index -1, whose data is invalid and converts to 0.
    return box->itemData(picked ? box->currentIndex() : box->findText(box->currentText())).toULongLong();
}

void BottleEntryPage::showId(QComboBox *box, quint64 id)
{
    const QSignalBlocker blocker(box);
    // An id that is not in the list gives -1 as well, which blanks the box. A keeping period of 0
    // therefore shows as blank, which describedBottle() reads back as 0.
    box->setCurrentIndex(id != 0 ? box->findData(id) : -1);
}

void BottleEntryPage::fillList(QComboBox *box, const ListEntries &entries)
{
    const QSignalBlocker blocker(box);
    box->clear();
    for (const ListEntry &entry : entries)
        box->addItem(entry.name, entry.id);
    // QComboBox makes the first item added to an empty box current, so the selection has to be
    // taken back.
    box->setCurrentIndex(-1);
    box->setEnabled(true);
}

// The words are copied from the items present now, so this has to run again after each refill.
void BottleEntryPage::completeByWord(Combopleter *box)
{
    QStringList words;
    for (int index = 0; index < box->count(); ++index)
        words.append(box->itemText(index));

    // The new completer is a child of the box, so the old one would stay until the box goes if it
    // were not deleted. deleteLater() keeps it valid for any call of it still on the stack.
    MyCompleter *previous = box->completer();
    box->QComboBox::setCompleter(nullptr);
    box->setCompleter(new MyCompleter(words, box));
    if (previous)
        previous->deleteLater();
}

QList<QuickSearchLineEdit *> BottleEntryPage::referenceFields() const
{
    return {m_ui->appellationLineEdit, m_ui->denominationLineEdit, m_ui->producteurLineEdit};
}

void BottleEntryPage::clearForm()
{
    for (QLineEdit *field : {m_ui->quickSearchLineEdit, m_ui->le_code_barre, m_ui->le_nb_bout, m_ui->le_prix})
        field->clear();
    m_ui->te_comlibre->clear();
    m_ui->l_error_add_bouteille->clear();

    const QDateTime now = QDateTime::currentDateTime();
    // The maximum moves first: a page opened at 10:00 and again at 14:00 would otherwise have the
    // new time cut back to 10:00.
    m_ui->dte_dateIn->setMaximumDateTime(now);
    m_ui->dte_dateIn->setDateTime(now);

    for (Combopleter *box :
         {m_ui->cb_contenance, m_ui->cb_fournisseur, m_ui->cb_couleur, m_ui->cb_cru, m_ui->cb_lieudit}) {
        // fillList() enables the box, so disabling comes after it. Each box stays disabled until
        // its list has arrived.
        fillList(box, {});
        box->setEnabled(false);
    }
}

void BottleEntryPage::loadKnownReferences()
{
    for (QuickSearchLineEdit *field : referenceFields()) {
        field->clear();
        // Table and columns come from the completers, so setUpReferenceFields() must have run
        // before.
        const QHash<quint64, QStringList> known = storedReferences(
            Application::instance()->database(), field->completer()->table(), field->completer()->fieldNames());
        for (const auto &[id, values] : known.asKeyValueRange())
            field->setValues(id, values);
    }
}

void BottleEntryPage::loadSuppliers()
{
    Combopleter *box = m_ui->cb_fournisseur;
    const QList<SupplierEntry> suppliers = readSuppliers(Application::instance()->database());
    box->clear();
    for (const SupplierEntry &supplier : suppliers)
        box->addItem(QIcon(supplier.isOwn ? ":/img/adresse.png" : ":/img/maj.png"), supplier.text, supplier.id);
    completeByWord(box);
    box->setCurrentIndex(-1);
    box->setEnabled(true);
}

void BottleEntryPage::loadYears()
{
    // "Unknown" has to stay at index 0, where firstRefusal() looks for the one text accepted
    // besides a year. It is stored as vintage 0, since it does not convert to a number.
    ListEntries vintages{{tr("Unknown"), 0}};
    for (int year = QDate::currentDate().year() + listedFutureVintages; year >= oldestVintage; --year)
        vintages.append(numberEntry(year));
    fillList(m_ui->cb_millesime, vintages);
    fillList(m_ui->cb_gardemin, keepingPeriods());
    fillList(m_ui->cb_gardemax, keepingPeriods());

    // Completed in line, a typed "4" could stay "40" without the user noticing.
    for (const QComboBox *box : {m_ui->cb_millesime, m_ui->cb_gardemin, m_ui->cb_gardemax})
        box->completer()->setCompletionMode(QCompleter::PopupCompletion);
}

bool BottleEntryPage::loadPortalLists()
{
    RemoteData &remote = *Application::instance()->remoteData();
    const auto load = [&remote](Combopleter *box, const QString &table, const QStringList &conditions, bool useCache) {
        const ListEntries entries = portalEntries(remote, table, conditions, useCache);
        // A portal that has gone away is an expected outcome and gives false; any other error is
        // thrown with the portal's message.
        if (remote.hasError()) {
            if (remote.unreachable())
                return false;
            throw GenericException(__FILE__, __LINE__, remote.errorMessage());
        }
        fillList(box, entries);
        if (box->completer())
            completeByWord(box);
        return true;
    };
    if (!load(m_ui->cb_contenance, "Contenance", {}, true))
        return false;
    showId(m_ui->cb_contenance, usualCapacityId);
    // The && chain sends no further request once one has failed. Localities skip the cache, as
    // their condition depends on the user, who can also add some from this page.
    return load(m_ui->cb_couleur, "Couleur", {}, true) && load(m_ui->cb_cru, "Cru", {}, true)
           && load(m_ui->cb_lieudit, "LieuDit",
                   {"SystemUser_id IS NULL OR SystemUser_id=" + QString::number(remote.user().id)}, false);
}

void BottleEntryPage::loadStoredLists()
{
    // Has to follow clearForm(), which empties this label. Adding bottles still needs the portal:
    // pushButtonAddBottlesSlot() checks the connection anew.
    m_ui->l_error_add_bouteille->setText(tr("WARNING, if you are not connected to the Internet, you only have access "
                                            "to the informations already in your possession."));
    const QSqlDatabase &database = Application::instance()->database();
    fillList(m_ui->cb_contenance, storedEntries(database, "Contenance"));
    showId(m_ui->cb_contenance, usualCapacityId);
    for (const auto &[box, table] : {std::pair(m_ui->cb_couleur, "Couleur"), std::pair(m_ui->cb_cru, "Cru"),
                                     std::pair(m_ui->cb_lieudit, "LieuDit")}) {
        fillList(box, storedEntries(database, table));
        completeByWord(box);
    }
}
