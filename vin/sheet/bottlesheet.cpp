/*
 * Shows one bottle on the pages of a tool box, as cards of title, picture and text, plus a page of
 * tasting notes with a form for a new one. fill() restarts the count of cards per page, lets its
 * helpers add cards one after another, and ends by hiding what was not reused, so cards are
 * recycled from one bottle to the next. The notes have their own path through showNotes(). The
 * sheet stores nothing itself: cards, note rows and the form lead to signals, and the buttons of
 * the bar are handed out for others to connect.
 */
#include "bottlesheet.h"

#include "appreciationline.h"
#include "apprecier.h"
#include "bottle.h"
#include "propertyelement.h"
#include "texthelpers.h"
#include "ui_bottlesheet.h"

#include <QScrollArea>
#include <QTimer>
#include <QUrl>

namespace {

QString trimmed(const QSqlRecord &row, const char *column)
{
    return row.value(column).toString().trimmed();
}

/// The zip code and the city on two lines, or nothing.
QString cityText(const QString &zip, const QString &city)
{
    if (zip.isEmpty() && city.isEmpty())
        return {};
    return "<qt>" + zip.toHtmlEscaped() + "<br>" + city.toHtmlEscaped() + "</qt>";
}

} // namespace

QString siteLink(const QString &site)
{
    const QString lowered = site.trimmed().toLower();
    if (lowered.isEmpty())
        return {};
    const bool hasScheme = lowered.startsWith("http://") || lowered.startsWith("https://");
    // Without a scheme the parser would take the host for a path and leave host() empty, hence the
    // prefix before parsing.
    const QString address = hasScheme ? lowered : "http://" + lowered;
    const QUrl url(address, QUrl::StrictMode);
    // Text that is no usable address is shown as plain text rather than as a dead link.
    if (!url.isValid() || url.host().isEmpty())
        return literalRichText(lowered);
    const QString shown = address.toHtmlEscaped();
    return "<qt><a href=\"" + url.toString(QUrl::FullyEncoded).toHtmlEscaped() + "\">" + shown + "</a></qt>";
}

BottleSheet::BottleSheet(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::BottleSheet>())
{
    m_ui->setupUi(this);
    // The cards' style is given once here: a style sheet on each card would be parsed and applied card by card.
    setStyleSheet(resourceText(":/sheet/bottlesheet.qss") + '\n' + resourceText(":/sheet/propertyelement.qss"));
    m_ui->lab_img->setText(QString());
    m_ui->tab_fiche->setCurrentIndex(General);
    // The pages, and the scroll areas that the tool box puts around them, are no stops of Tab, which would show
    // nothing there: they scroll with the wheel and their bars, and Tab goes to what they hold.
    for (QScrollArea *area : findChildren<QScrollArea *>())
        area->setFocusPolicy(Qt::NoFocus);

    // Built without a parent; adding it to the layout below gives it one. Qt::Widget turns the
    // dialog from a window of its own into an ordinary child.
    m_noteForm = new apprecier(-1, tr("Add an appreciation and a notation here"));
    m_noteForm->setWindowFlags(Qt::Widget);
    m_noteForm->setSizeGripEnabled(false);
    connect(m_noteForm, &apprecier::written, this,
            [this](apprecier *written) { emit noteWritten(written->rating(), written->comment()); });
    m_ui->vl_fiche_appreciation->addWidget(m_noteForm);

    // Styled once the sheet has its place in the window, rather than on the click that first shows it.
    QTimer::singleShot(0, this, [this] { ensurePolished(); });
}

BottleSheet::~BottleSheet() = default;

QToolBox *BottleSheet::toolBox() const
{
    return m_ui->tab_fiche;
}

QToolButton *BottleSheet::consumeButton() const
{
    return m_ui->pb_bout_consommer;
}

QToolButton *BottleSheet::depositButton() const
{
    return m_ui->pb_bout_depot;
}

QToolButton *BottleSheet::printButton() const
{
    return m_ui->pb_bout_print;
}

QToolButton *BottleSheet::associateButton() const
{
    return m_ui->pb_bout_associer;
}

QToolButton *BottleSheet::commentButton() const
{
    return m_ui->pb_bout_com;
}

QList<QLayout *> BottleSheet::cardPages() const
{
    // The page of notes is left out: its rows are created and deleted by showNotes() and
    // removeNoteLines(), not recycled as cards. Every item of a listed page must hold a widget,
    // since hideUnusedCards() calls hide() on it without a test.
    return {m_ui->vl_fiche, m_ui->vl_fiche_cepage, m_ui->vl_fiche_fournisseur, m_ui->vl_fiche_producteur,
            m_ui->vl_fiche_divers};
}

void BottleSheet::clear()
{
    m_shownCards.clear();
    hideUnusedCards();
    removeNoteLines();
}

void BottleSheet::hideUnusedCards()
{
    for (QLayout *page : cardPages()) {
        // With 5 cards on a page and 3 filled, indexes 3 and 4 are hidden and wait there for a
        // bottle that needs them. A page with no count starts at 0, so all its cards go.
        for (int index = m_shownCards.value(page); index < page->count(); ++index)
            page->itemAt(index)->widget()->hide();
    }
}

void BottleSheet::fill(const Bottle &bottle, const QSqlRecord &row, const SheetContext &context)
{
    // The counts must be emptied before the first card and the leftovers hidden after the last, or
    // cards of the previous bottle would stay on view.
    m_shownCards.clear();
    fillGeneral(bottle, row, context);

    const QStringList grapes = bottle.grapeNames();
    if (!grapes.isEmpty())
        addCard(m_ui->vl_fiche_cepage, tr("Grape(s)"), {}, literalRichText(" - " + grapes.join("\n\n - ")));

    fillVarious(bottle, row, context);
    fillSupplier(row);
    fillProducer(row);
    fillBar(bottle, context);
    hideUnusedCards();
}

void BottleSheet::addCard(QLayout *layout, const QString &title, const QString &picture, const QString &text,
                          ficmodif::Type kind)
{
    const QPixmap shown = picture.isEmpty() ? QPixmap() : QPixmap(picture);
    const int index = m_shownCards.value(layout);
    m_shownCards.insert(layout, index + 1);
    // An index below the number of items means that a card from an earlier bottle is there to
    // refill. The cast is unchecked, so these pages may hold nothing but propertyelement widgets.
    if (index < layout->count()) {
        auto *card = static_cast<propertyelement *>(layout->itemAt(index)->widget());
        card->setValue(title, shown, text, kind);
        card->show();
        return;
    }
    // Built inside its page: a card moved there after being built would have its style worked out twice.
    auto *card = new propertyelement(title, shown, text, layout->parentWidget(), kind);
    // Connected once, when the card is created. The kind travels with the signal, so a recycled
    // card with a new kind needs no other connection.
    connect(card, &propertyelement::modified, this, [this](ficmodif::Type modified) {
        if (modified == ficmodif::Storage)
            emit storeRequested();
        else
            emit modifyRequested(modified);
    });
    layout->addWidget(card);
}

void BottleSheet::fillGeneral(const Bottle &bottle, const QSqlRecord &row, const SheetContext &context)
{
    QLayout *page = m_ui->vl_fiche;
    const auto editable = [&context](ficmodif::Type kind) { return context.cellarmanCellar ? ficmodif::None : kind; };
    const auto addIfAny = [&](const QString &title, const QString &picture, const QString &value,
                              ficmodif::Type kind = ficmodif::None) {
        if (!value.isEmpty())
            addCard(page, title, picture, literalRichText(value), kind);
    };

    // Added even when no vintage is known, unlike the fields that go through addIfAny(), so that
    // the year can still be entered from the card.
    const int vintage = bottle.getMillesime();
    addCard(page, tr("Vintage"), ":/img/event.png",
            literalRichText(vintage > 0 ? QString::number(vintage) : tr("Without vintage")), editable(ficmodif::Mil));
    addIfAny(tr("Period of keeping"), ":/img/garde.png", bottle.keepingPeriodText(), editable(ficmodif::Garde));
    // "France>Bordeaux" becomes "France->Bordeaux" here, while the category below gets spaces
    // around its arrow.
    addIfAny(tr("Origin"), ":/img/web.png", bottle.getProvenanceFullName().replace(">", "->"));
    addIfAny(tr("Vineyard"), {}, bottle.getCruName());
    addIfAny(tr("Category"), {}, row.value("Categorie_fullDesc").toString().replace('>', " -> ").trimmed());
    addIfAny(tr("Designation (domain, chateau, ...)"), ":/img/ville.png", bottle.getDomaineName());
    addIfAny(tr("Format"), ":/img/formatbout48.png", bottle.getContenanceName(), editable(ficmodif::Format));
    if (const QDateTime in = bottle.getDateIn(); in.isValid())
        addIfAny(tr("Incoming date"), ":/img/vfleche.png", textDate(in), editable(ficmodif::DateIn));
    if (const QDateTime out = bottle.getDateOut(); out.isValid())
        addIfAny(tr("Outcoming date"), ":/img/rfleche.png", textDate(out));
    addIfAny(tr("Color"), ":/img/verre_" + bottle.getRobeRVB() + ".png", bottle.getRobeName(),
             editable(ficmodif::Robe));
    // Storage id 0 stands for no storage. The kind Storage makes the card's signal come out as
    // storeRequested() and not as modifyRequested().
    if (!context.cellarmanCellar && bottle.getStorageId() != 0)
        addIfAny(tr("Storage"), ":/img/storage.png", context.storagePath, ficmodif::Storage);
}

void BottleSheet::fillVarious(const Bottle &bottle, const QSqlRecord &row, const SheetContext &context)
{
    QLayout *page = m_ui->vl_fiche_divers;
    // A price of 0 counts as no price. The card is added all the same, with a text in place of the
    // amount.
    const float price = bottle.getPrice();
    addCard(page, tr("Price"), ":/img/icoeuro.png",
            literalRichText(price > 0 ? amountText(price) : QStringLiteral("Pas encore de prix")),
            context.cellarmanCellar ? ficmodif::None : ficmodif::Prix);
    if (!context.cellarmanCellar && !bottle.getTag().isEmpty())
        addCard(page, tr("Electronic tag"), ":/img/pigtag48.png", literalRichText(bottle.getTag()));
    if (const QString barcode = trimmed(row, "Bouteille_EAN13"); !barcode.isEmpty())
        addCard(page, tr("Barcode (EAN13)"), ":/img/codebarre.png", literalRichText(barcode));

    const QString comment = bottle.getComment();
    // In a cellarman's cellar the page is disabled, and the comment is not the user's to change.
    addCard(page, tr("Free comment"), ":/img/description.png",
            literalRichText(comment.isEmpty() ? tr("No comments yet") : comment),
            context.cellarmanCellar ? ficmodif::None : ficmodif::Com);
}

void BottleSheet::fillSupplier(const QSqlRecord &row)
{
    // The name decides for the whole page: without it, an address or a phone number in the row is
    // not shown either.
    if (trimmed(row, "Fournisseur_name").isEmpty())
        return;
    const QList<std::tuple<QString, QString, QString>> entries = {
        {tr("Provider"), ":/img/nom.png", literalRichText(trimmed(row, "Fournisseur_name"))},
        {tr("Address"), ":/img/adresse.png", literalRichText(trimmed(row, "Fournisseur_address"))},
        {tr("City"), ":/img/codepostal.png",
         cityText(trimmed(row, "Fournisseur_zip"), trimmed(row, "Fournisseur_city"))},
        {tr("Country"), ":/img/pays.png", literalRichText(trimmed(row, "Fournisseur_Country_desc"))},
        {tr("Phone"), ":/img/telephone.png", literalRichText(trimmed(row, "Fournisseur_phone"))},
        {tr("Fax"), ":/img/fax.png", literalRichText(trimmed(row, "Fournisseur_fax"))},
        {tr("Email"), ":/img/mail.png", literalRichText(trimmed(row, "Fournisseur_email"))},
        {tr("Web site"), ":/img/site.png", literalRichText(trimmed(row, "Fournisseur_website"))},
        {tr("Description"), ":/img/description.png", literalRichText(trimmed(row, "Fournisseur_sDesc"))},
    };
    for (const auto &[title, picture, value] : entries) {
        if (!value.isEmpty())
            addCard(m_ui->vl_fiche_fournisseur, title, picture, value);
    }
}

void BottleSheet::fillProducer(const QSqlRecord &row)
{
    // Follows the supplier's rule on the name. Here the web site goes through siteLink() and can
    // become a link, whereas the supplier's stays literal text.
    if (trimmed(row, "Company_name").isEmpty())
        return;
    const QList<std::tuple<QString, QString, QString>> entries = {
        {tr("Producer"), ":/img/nom.png", literalRichText(trimmed(row, "Company_name"))},
        {tr("Address"), ":/img/adresse.png",
         literalRichText(trimmed(row, "Company_address") + trimmed(row, "Company_address2"))},
        {tr("City"), ":/img/codepostal.png", cityText(trimmed(row, "Company_zip"), trimmed(row, "Company_city"))},
        {tr("Country"), ":/img/pays.png", literalRichText(trimmed(row, "Country_desc"))},
        {tr("Phone"), ":/img/telephone.png", literalRichText(trimmed(row, "Company_phone"))},
        {tr("Fax"), ":/img/fax.png", literalRichText(trimmed(row, "Company_fax"))},
        {tr("Email"), ":/img/mail.png", literalRichText(trimmed(row, "Company_email").toLower())},
        {tr("Web site"), ":/img/site.png", siteLink(trimmed(row, "Company_website"))},
        {tr("Description"), ":/img/description.png", literalRichText(row.value("Company_sDesc").toString())},
    };
    for (const auto &[title, picture, value] : entries) {
        if (!value.isEmpty())
            addCard(m_ui->vl_fiche_producteur, title, picture, value);
    }
}

void BottleSheet::fillBar(const Bottle &bottle, const SheetContext &context)
{
    // A valid outgoing date is what marks a bottle as consumed; outside a cellarman's cellar it
    // turns the same button from Consume to Restore.
    const bool consumed = bottle.getDateOut().isValid();
    if (context.cellarmanCellar) {
        m_ui->pb_bout_consommer->hide();
        m_ui->pb_bout_depot->setVisible(!consumed);
        return;
    }
    m_ui->pb_bout_consommer->setText(consumed ? tr("Restore") : tr("Consume"));
    m_ui->pb_bout_consommer->setIcon(QIcon(consumed ? ":/img/icobleuok.png" : ":/img/icobleunok.png"));
    const bool tagged = !bottle.getTag().isEmpty();
    m_ui->pb_bout_associer->setText(tagged ? tr("Dissociate the tag") : tr("Associate a tag"));
    m_ui->pb_bout_associer->setIcon(QIcon(tagged ? ":/img/tagnonid.png" : ":/img/tagid.png"));
    m_ui->pb_bout_depot->setVisible(context.hasCellarmanCellar && !consumed);
}

void BottleSheet::removeNoteLines()
{
    QLayout *page = m_ui->vl_fiche_appreciation;
    // Goes backwards so that taking an item out does not shift those still to visit.
    for (int index = page->count() - 1; index >= 0; --index) {
        if (page->itemAt(index)->widget() == m_noteForm)
            continue;
        // A line may be the sender of the signal being handled.
        const std::unique_ptr<QLayoutItem> item{page->takeAt(index)};
        // takeAt() gives up the layout item but not its widget, which would stay on view until
        // deleteLater() takes effect in the event loop; hence the hiding.
        item->widget()->hide();
        item->widget()->deleteLater();
    }
    page->invalidate();
}

void BottleSheet::showNotes(const QList<NoteRow> &notes)
{
    QBoxLayout *page = m_ui->vl_fiche_appreciation;
    // Leaves the form as the page's only item. Inserting at count() - 1 then puts the first note
    // at 0, the second at 1, and so on, in the order of the list with the form last.
    removeNoteLines();
    for (const NoteRow &note : notes) {
        auto *line = new AppreciationLine(m_ui->tab_fiche);
        line->setRank(note.rank);
        line->setComment(textDate(note.moment) + '\n' + note.comment);
        line->setId(note.id);
        connect(line, &AppreciationLine::deleteIt, this, &BottleSheet::noteRemoved);
        page->insertWidget(page->count() - 1, line);
    }
    m_noteForm->reset();
    m_noteForm->show();
}

void BottleSheet::startNote()
{
    // The page is turned first so that the field which gets the focus is on view.
    m_ui->tab_fiche->setCurrentIndex(Appreciations);
    m_noteForm->focusRating();
}

void BottleSheet::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi() writes the form's own texts again, so the picture label has to be
        // emptied once more, as in the constructor.
        m_ui->retranslateUi(this);
        m_ui->lab_img->setText(QString());
    }
}
