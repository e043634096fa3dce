/*
 * Asks for one value or one confirmation in a modal dialog whose page depends on the kind of
 * question. The constructor picks the page by the kind's number and fills it from a positional
 * list of values through preparePage(). On the way back, answer() reads the page into another
 * positional list or refuses it with a warning; ok() keeps that list, hands it to the save
 * callback if there is one, and closes the dialog only when nothing failed. The order of both
 * lists is a contract with the callers, so preparePage(), answer() and the enum's comments must
 * change together.
 */
#include "ficmodif.h"

#include "application.h"
#include "bottlepictures.h"
#include "exceptions.h"
#include "paths.h"
#include "priceinput.h"
#include "referencechoices.h"
#include "storagefailure.h"
#include "texthelpers.h"
#include "ui_ficmodif.h"
#include "widgethelpers.h"

#include <QMessageBox>
#include <QRegularExpression>

namespace {

constexpr int oldestVintage = 1901;
constexpr int vintagesAhead = 3;
constexpr uint bestRating = 10;

// The height belongs to the page; the width is only a minimum, which the constructor may enlarge
// for a long title.
QSize sizeOf(ficmodif::Type kind)
{
    constexpr int usualWidth = 327;
    switch (kind) {
    case ficmodif::Conso:
    case ficmodif::Storage:
        return {463, 450};
    case ficmodif::Com:
        return {usualWidth, 300};
    case ficmodif::Delete:
        return {usualWidth, 125};
    case ficmodif::Duplicate:
        return {usualWidth, 250};
    case ficmodif::Print:
        return {usualWidth, 264};
    // StorageName lands here too, and for it this is only the starting size, since its window can
    // be resized.
    default:
        return {usualWidth, 194};
    }
}

// A variant that is null but still has the type int, unlike QVariant(), which is invalid and has
// no type. It lets an answer say "no number" in a place where a number is expected.
QVariant nullInt()
{
    return QVariant(QMetaType::fromType<int>());
}

// Trims before testing, so that a text of spaces counts as none: "  good " gives "good", and "   "
// gives a null of type string.
QVariant textOrNull(const QString &text)
{
    return text.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text.trimmed());
}

/// The short formats of some locales give the year in two digits, which reads back a century off.
void showFullYear(QDateTimeEdit *edit)
{
    // The pattern takes a whole run of y at once: "dd/MM/yy" becomes "dd/MM/yyyy", and a format
    // that already has four stays as it is.
    edit->setDisplayFormat(edit->displayFormat().replace(QRegularExpression("y+"), "yyyy"));
}

void showPastMoment(QDateTimeEdit *edit, const QDateTime &moment)
{
    // The clock is read once, so that the upper bound and the default are the same instant.
    const QDateTime now = QDateTime::currentDateTime();
    showFullYear(edit);
    // The bound comes before the value: a moment later than now is then brought back to now.
    edit->setMaximumDateTime(now);
    edit->setDateTime(moment.isValid() ? moment : now);
}

} // namespace

ficmodif::ficmodif(const QString &title, Type kind, const QVariantList &values, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ficmodif>()), m_kind(kind)
{
    // None, which is 0, is refused along with numbers outside the enum, because the kind serves
    // below as a page index.
    if (kind < Garde || kind > StorageName)
        throw GenericException(__FILE__, __LINE__, "Unsupported case");

    m_ui->setupUi(this);
    setStyleSheet(resourceText(":/sheet/ficmodif.qss"));
    setWindowTitle(title);
    // The pages of the form must stand in the order of the enum, page 0 being the place of None. A
    // new kind needs its page at the same position.
    m_ui->sw->setCurrentIndex(kind);
    // The height of 0 leaves the one from sizeOf() untouched: a title that needs 400 pixels turns
    // 327 by 125 into 400 by 125.
    const QSize size = sizeOf(kind).expandedTo({widthForTitle(*this), 0});
    if (kind == StorageName)
        resize(size);
    else
        setFixedSize(size);
    setSizeGripEnabled(kind == StorageName);
    preparePage(values);

    connect(m_ui->pb_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // OK goes through ok() and not straight to accept(), so that a refused answer leaves the
    // dialog open.
    connect(m_ui->pb_ok, &QPushButton::clicked, this, &ficmodif::ok);
}

ficmodif::~ficmodif() = default;

bool ficmodif::execOver(const QWidget &owner)
{
    setWindowModality(Qt::ApplicationModal);
    centreOver(*this, owner);
    exec();
    // The answer is the flag, not the return code of exec(). It starts false, and ok() sets it
    // back to false after a refused input or a reported storage failure, so cancelling after
    // either returns false.
    return validated;
}

void ficmodif::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}

// Preparing the page

void ficmodif::preparePage(const QVariantList &values)
{
    // value() gives an invalid variant when the list is too short, so a kind that needs nothing
    // can be opened with an empty list.
    const QVariant first = values.value(0);
    switch (m_kind) {
    case Garde:
        prepareKeeping(values);
        break;
    case Format:
        // The current capacity is found by its id, in second place; the name in first place is not
        // read. Robe does the same.
        fillChoices(m_ui->cb_contenance, ReferenceChoices::capacities(), values.value(1));
        break;
    case Conso:
        prepareConsumption();
        break;
    case Mil:
        fillVintages(first);
        break;
    case Robe:
        fillChoices(m_ui->cb_robe, ReferenceChoices::colours(), values.value(1));
        break;
    case Prix:
        m_ui->le_prix->setValidator(new PriceValidator(this));
        m_ui->le_prix->setText(amountText(first.toDouble()));
        break;
    case Com:
        m_ui->te_com->setPlainText(first.toString());
        break;
    case NomCave:
        m_ui->gr_nomcave->setTitle(withoutMnemonic(first.toString()));
        m_ui->le_nomcave->setText(first.toString());
        m_ui->le_nomcave->selectAll();
        break;
    case Delete:
        // The question stands in the box too, whatever the window manager shows of the title.
        m_ui->lab_question->setText(windowTitle());
        break;
    case Storage:
        prepareStorage(values);
        break;
    case Duplicate:
        // The empty moment is invalid, which makes the field start at the present time.
        showPastMoment(m_ui->de_duplicate_dateIn, {});
        break;
    case Print:
        m_ui->gr_printRadio->setTitle(withoutMnemonic(first.toString()));
        // Hidden until the mode per bottle is switched on. Hiding does not uncheck it, so
        // printOptions() reports its state in either mode.
        m_ui->checkbox_dispStorage->hide();
        connect(m_ui->radio_printPerBottle, &QRadioButton::toggled, m_ui->checkbox_dispStorage, &QWidget::setVisible);
        break;
    case DateIn:
        showPastMoment(m_ui->de_dateIn, first.toDateTime());
        break;
    case StorageName:
        prepareStorageName(values);
        break;
    case None:
        break;
    }
}

void ficmodif::prepareKeeping(const QVariantList &values)
{
    const QList<QComboBox *> combos = {m_ui->cb_gardemin, m_ui->cb_gardemax};
    for (qsizetype bound = 0; bound < combos.size(); ++bound) {
        QComboBox *combo = combos[bound];
        // The steps widen with the period: 0 to 30 by one, then 35, 40, 45 and 50, then 60 to 150
        // by ten.
        for (int years = 0; years <= 150; years += years < 30 ? 1 : years < 50 ? 5 : 10)
            combo->addItem(QString::number(years), years);
        // Both bounds are preselected or neither: with any other count than two values, the lists
        // stay as they were filled.
        if (values.size() == combos.size())
            combo->setCurrentIndex(combo->findData(values[bound].toInt()));
    }
}

void ficmodif::prepareConsumption()
{
    // This heading has no data, which is how consumption() and the picture slot tell it from a
    // rating.
    m_ui->cb_note->addItem("- " + tr("Rating") + " -");
    for (uint rating = 0; rating <= bestRating; ++rating)
        m_ui->cb_note->addItem(QIcon(ratingIconPath(static_cast<int>(rating))), QString::number(rating), rating);
    // Connected after the filling, so that adding entries does not run the slot.
    connect(m_ui->cb_note, &QComboBox::currentIndexChanged, this, &ficmodif::currentIndexChanged_slot);
    showFullYear(m_ui->dateEdit);
    m_ui->dateEdit->setDate(QDate::currentDate());
    m_ui->timeEdit->setTime(QTime::currentTime());
}

void ficmodif::currentIndexChanged_slot()
{
    const QVariant rating = m_ui->cb_note->currentData();
    // The test matters because toInt() would turn the heading's missing data into 0, a real rating
    // with its own picture.
    m_ui->lab_img->setPixmap(rating.isValid() ? QPixmap(ratingIconPath(rating.toInt())) : QPixmap());
}

void ficmodif::fillVintages(const QVariant &current)
{
    // Newest first, both ends included: in 2024 the list would run from 2027 down to 1901.
    for (int year = QDate::currentDate().year() + vintagesAhead; year >= oldestVintage; --year)
        m_ui->cb_mil->addItem(QString::number(year), year);
    // A null of type int still counts as valid and reads as 0, which is not in the list. The index
    // is then -1, the text is empty, and vintage() gives null back.
    if (current.isValid())
        m_ui->cb_mil->setCurrentIndex(m_ui->cb_mil->findData(current.toInt()));
}

void ficmodif::fillChoices(Combopleter *combo, const ReferenceChoices &list, const QVariant &currentId)
{
    QStringList names;
    for (const ReferenceChoice &choice : list.choices) {
        combo->addItem(choice.name, choice.id);
        names.append(choice.name);
        // Capacities go in as well, with an empty code. Their ids can't mix with those of colours,
        // since a dialog has one kind and fills one list.
        m_rvbByColorId.insert(choice.id, choice.rvb);
    }
    if (!list.fromPortal)
        combo->setCompleter(new MyCompleter(names, combo));

    const int current = combo->findData(currentId.toULongLong());
    // An id that is not found selects the first entry of a portal list, but nothing in a local
    // one, which holds only what the user's bottles already have.
    combo->setCurrentIndex(current < 0 && list.fromPortal ? 0 : current);
}

void ficmodif::prepareStorage(const QVariantList &values)
{
    if (values.size() >= 2)
        m_ui->storageWid->load(values[0].toULongLong(), values[1].toULongLong());
    // These signals are passed on unchanged: the dialog itself alters no storage, and the receiver
    // gets the widget as an argument.
    connect(m_ui->storageWid, &StorageWidget::addChild, this, &ficmodif::addChild);
    connect(m_ui->storageWid, &StorageWidget::delChild, this, &ficmodif::delChild);
    connect(m_ui->storageWid, &StorageWidget::editChild, this, &ficmodif::editChild);
}

void ficmodif::prepareStorageName(const QVariantList &values)
{
    // Two values mean a storage without a grid; the four more that may follow are its size and its
    // smallest size.
    m_hadGrid = values.size() > 2;
    m_ui->l_nameStrorage->setText(values.value(0).toString());

    // The group is never shown, so it may only keep a grid that exists, never ask for a new one.
    QGroupBox *grid = m_ui->gr_storageAdvense;
    grid->hide();
    // setCheckable(true) also checks the group, so setChecked() has to come after it. A group that
    // is not checkable reports isChecked() as false, even when there was a grid.
    grid->setCheckable(values.value(1).toBool());
    grid->setEnabled(grid->isCheckable());
    grid->setChecked(m_hadGrid);
    if (m_hadGrid) {
        // Ranges come before values, because a spin box cuts a value to the range in force: 120
        // set under a maximum of 99 would become 99. The minimums keep the grid from shrinking
        // below what the caller allows.
        m_ui->sb_absice->setRange(values.value(4).toInt(), std::numeric_limits<int>::max());
        m_ui->sb_ordonnees->setRange(values.value(5).toInt(), std::numeric_limits<int>::max());
        m_ui->sb_absice->setValue(values.value(2).toInt());
        m_ui->sb_ordonnees->setValue(values.value(3).toInt());
    }
}

// Reading the answer

void ficmodif::ok()
{
    const Answer given = answer();
    // A refused answer leaves an empty list here, hence the rule to read it only when validated is
    // true.
    result = given.value_or(QVariantList());
    validated = given.has_value();
    if (!validated)
        return;
    if (m_save) {
        try {
            m_save(result);
        } catch (const SqlException &failure) {
            // An empty text stands for a failure that has no wording for the user; it is thrown on
            // unchanged.
            const QString text = storageFailureText(storageFailureOf(failure), databaseFilePath());
            if (text.isEmpty())
                throw;
            // The flag was raised before the save. Left so, a later Cancel would make execOver()
            // report an answer that was not stored.
            validated = false;
            Application::showStorageFailure(text, this);
            return;
        }
    }
    accept();
}

ficmodif::Answer ficmodif::answer()
{
    switch (m_kind) {
    case Garde:
        return keepingPeriod();
    case Format:
        return capacity();
    case Conso:
        return consumption();
    case Mil:
        return vintage();
    case Robe:
        return colour();
    case Prix:
        return price();
    case Com:
        return QVariantList{textOrNull(m_ui->te_com->toPlainText())};
    case NomCave:
        return cellarName();
    case Storage:
        return QVariantList{m_ui->storageWid->selectedStorageId()};
    case Duplicate:
        // Catches a spin box whose typed text is not yet a number in its range, for which value()
        // alone would not tell.
        if (!m_ui->sb_duplicate->hasAcceptableInput())
            return refuse(tr("Please enter a valid number"), tr("Duplicate failure"));
        return QVariantList{m_ui->sb_duplicate->value(), m_ui->de_duplicate_dateIn->dateTime()};
    case Print:
        return printOptions();
    case DateIn:
        return QVariantList{m_ui->de_dateIn->dateTime()};
    case StorageName:
        return storageName();
    case Delete:
    case None:
        break;
    }
    // An empty list is still an answer, unlike std::nullopt: for Delete, pressing OK is all that
    // is asked.
    return QVariantList();
}

ficmodif::Answer ficmodif::refuse(const QString &reason, const QString &title)
{
    // Returning the empty answer lets each reader warn and leave in one statement.
    QMessageBox::warning(this, title, reason);
    return std::nullopt;
}

ficmodif::Answer ficmodif::keepingPeriod()
{
    bool isNumber = false;
    // The text is read, not the entry's data, so a typed number outside the steps, such as 33, is
    // taken where the list can be edited. toUInt() refuses an empty text and a negative number.
    const uint minimum = m_ui->cb_gardemin->currentText().toUInt(&isNumber);
    if (!isNumber)
        return refuse(tr("Please enter a valid minimum period of keeping"));
    const uint maximum = m_ui->cb_gardemax->currentText().toUInt(&isNumber);
    if (!isNumber)
        return refuse(tr("Please enter a valid maximum period of keeping"));
    // Equal bounds pass: 5 and 5 is a valid period, 10 and 5 is not.
    if (maximum < minimum)
        return refuse(tr("Please enter a minimum period of keeping lower than the maximum period of keeping"));
    return QVariantList{minimum, maximum};
}

ficmodif::Answer ficmodif::capacity()
{
    const QString name = m_ui->cb_contenance->currentText().trimmed();
    // An emptied field is an answer, "no capacity", and keeps the list at two places.
    if (name.isEmpty())
        return QVariantList{textOrNull(name), nullInt()};
    // The search is exact and minds case, so a typed text must be the full name of an entry.
    const int index = m_ui->cb_contenance->findText(name);
    if (index < 0)
        return refuse(tr("Please select a valid capacity"));
    return QVariantList{name, m_ui->cb_contenance->itemData(index)};
}

ficmodif::Answer ficmodif::consumption()
{
    const QVariantList moment = {m_ui->dateEdit->date(), m_ui->timeEdit->time()};
    // Without a rating the last two places are nulls, so the list has four values either way.
    if (!m_ui->gr_app_note->isChecked())
        return moment + QVariantList{nullInt(), textOrNull({})};

    const QVariant rating = m_ui->cb_note->currentData();
    // Validity is tested, not the number, since 0 is a rating like the others.
    if (!rating.isValid()) {
        m_ui->cb_note->setFocus();
        return refuse(tr("Add a rating please"));
    }
    return moment + QVariantList{rating, textOrNull(m_ui->lab_com->toPlainText())};
}

ficmodif::Answer ficmodif::vintage()
{
    const QString year = m_ui->cb_mil->currentText().trimmed();
    if (year.isEmpty())
        return QVariantList{nullInt()};
    // Only years in the list are taken, so 1900 is refused; the answer is the entry's int, not the
    // typed text.
    const int index = m_ui->cb_mil->findText(year);
    if (index < 0)
        return refuse(tr("Please select a valid vintage"));
    return QVariantList{m_ui->cb_mil->itemData(index)};
}

ficmodif::Answer ficmodif::colour()
{
    const QString name = m_ui->cb_robe->currentText();
    const int index = m_ui->cb_robe->findText(name);
    if (index < 0)
        return refuse(tr("Please select a valid color"));
    const QVariant id = m_ui->cb_robe->itemData(index);
    // The entry carries only the id, so the colour code comes from the map filled with the list.
    return QVariantList{name, id, m_rvbByColorId.value(id.toULongLong())};
}

ficmodif::Answer ficmodif::price()
{
    // An empty field reads as 0, which is an accepted price; a text that is no number gives
    // nothing.
    const std::optional<double> amount = typedPrice(m_ui->le_prix->text());
    // The validator guards typing only: a stored price beyond the bound is shown as it is, and refused here.
    if (!amount || !isAcceptedPrice(*amount))
        return refuse(tr("Please enter a valid price"));
    return QVariantList{static_cast<float>(*amount)};
}

ficmodif::Answer ficmodif::cellarName()
{
    const QString name = m_ui->le_nomcave->text().trimmed();
    if (name.isEmpty())
        return refuse(tr("The name of the cellar can not be empty"));
    return QVariantList{name};
}

ficmodif::Answer ficmodif::storageName()
{
    const QString name = m_ui->l_nameStrorage->text().trimmed();
    if (name.isEmpty())
        return refuse(tr("The name of the storage can not be empty"));
    // The group is hidden but its check still decides: checked means the grid is kept, with the
    // sizes from the spin boxes.
    if (m_ui->gr_storageAdvense->isChecked())
        return QVariantList{name, true, m_ui->sb_absice->value(), m_ui->sb_ordonnees->value()};

    // Dropping an existing grid needs a second dialog of this class as confirmation. A storage
    // that had none skips the question.
    if (m_hadGrid
        && !ficmodif(tr("Permanently delete the coordinated details of the storage?"), Delete, {}).execOver(*this)) {
        m_ui->gr_storageAdvense->setChecked(true);
        // No warning here: the user has just declined, and the outer dialog simply stays open.
        return std::nullopt;
    }
    return QVariantList{name, false};
}

QVariantList ficmodif::printOptions() const
{
    // Eleven booleans read by position: the mode first, then the ten options in the order below,
    // which must not be shuffled.
    QVariantList options = {m_ui->radio_printPerBottle->isChecked()};
    for (const QCheckBox *option : {m_ui->checkbox_dispRemotePixmap, m_ui->checkbox_dispBottleState,
                                    m_ui->checkbox_dispColor, m_ui->checkbox_dispAppelation, m_ui->checkbox_dispDomain,
                                    m_ui->checkbox_dispCapacity, m_ui->checkbox_dispCategory, m_ui->checkbox_dispPrice,
                                    m_ui->checkbox_dispCountOfBottle, m_ui->checkbox_dispStorage})
        options.append(option->isChecked());
    return options;
}
