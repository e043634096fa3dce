#pragma once

#include "ficmodif.h"
#include "sheetdata.h"

#include <QWidget>

#include <memory>

class Bottle;
class apprecier;
class QToolBox;
class QToolButton;

namespace Ui {
class BottleSheet;
}

/// What the sheet needs to know of the cellar that shows the bottle.
struct SheetContext
{
    /// The cellar is kept by a cellarman: nothing may be changed.
    bool cellarmanCellar = false;
    /// The user has a cellar kept by a cellarman, so bottles may be deposited.
    bool hasCellarmanCellar = false;
    /// Where the bottle lies; no storage card when empty.
    QString storagePath;
};

/// The detail sheet of one bottle: cards over six pages, the notes with the form of a new one, and the bar of the
/// bottle's actions. It reads nothing and writes nothing: it shows what it is given and says what the user asks.
class BottleSheet : public QWidget
{
    Q_OBJECT

public:
    enum Item { General, Producer, Supplier, Grapes, Appreciations, Various };

    explicit BottleSheet(QWidget *parent = nullptr);
    ~BottleSheet() override;

    /// Empties every page.
    void clear();
    /// Shows a bottle, with its row of bottleSheetRow(), and sets up the bar for its state.
    void fill(const Bottle &bottle, const QSqlRecord &row, const SheetContext &context);
    /// Lists the notes, then a new form.
    void showNotes(const QList<NoteRow> &notes);
    /// Opens the page of notes with the keyboard on the rating of a new one.
    void startNote();

    QToolBox *toolBox() const;
    QToolButton *consumeButton() const;
    QToolButton *depositButton() const;
    QToolButton *printButton() const;
    QToolButton *associateButton() const;
    QToolButton *commentButton() const;

signals:
    void modifyRequested(ficmodif::Type kind);
    void storeRequested();
    void noteWritten(int rating, const QString &comment);
    void noteRemoved(quint64 id);

protected:
    void changeEvent(QEvent *event) override;

private:
    void fillGeneral(const Bottle &bottle, const QSqlRecord &row, const SheetContext &context);
    void fillVarious(const Bottle &bottle, const QSqlRecord &row, const SheetContext &context);
    void fillSupplier(const QSqlRecord &row);
    void fillProducer(const QSqlRecord &row);
    void fillBar(const Bottle &bottle, const SheetContext &context);
    /// Shows the next card of the page: the cards are built once, and those that the bottle does not need hidden.
    void addCard(QLayout *layout, const QString &title, const QString &picture, const QString &text,
                 ficmodif::Type kind = ficmodif::None);
    void hideUnusedCards();
    void removeNoteLines();
    QList<QLayout *> cardPages() const;

    std::unique_ptr<Ui::BottleSheet> m_ui;
    /// The cards in use on each page.
    QHash<QLayout *, int> m_shownCards;
    /// The form of a new note, last on the page of notes.
    apprecier *m_noteForm;
};

/// A producer's or supplier's site as a link, or as plain text when it is no valid address.
QString siteLink(const QString &site);
