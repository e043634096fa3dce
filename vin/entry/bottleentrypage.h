#pragma once

#include "bottle.h"
#include "referencelists.h"

#include <QPropertyAnimation>
#include <QWidget>

class Combopleter;
class NoticeBox;
class QComboBox;
class QuickSearchLineEdit;
class ReferenceDialog;
class StorageWidget;
class WineWidget;

namespace Ui {
class BottleEntryPage;
}

/// The page on which the user finds or describes a wine, and says how many bottles of it to add.
class BottleEntryPage : public QWidget
{
    Q_OBJECT

public:
    explicit BottleEntryPage(NoticeBox &notices, QWidget *parent = nullptr);
    ~BottleEntryPage() override;

    StorageWidget *storageTree() const;

    /// Empties the form and loads its lists. Returns false when the portal has stopped answering since it was last
    /// asked; throws GenericException when it refuses a list.
    [[nodiscard]] bool initAddBottlePage();

signals:
    /// The form is sound and the portal has described the wine: the receiver stores the bottles.
    void bottlesEntered(uint count, const Bottle &bottle);
    void cancelled();

private slots:
    void pushButtonAddBottlesSlot();

    void quickSearch();
    void queryWineSearch();
    void check_quick_search(bool checked);

    void verifLineEditAppellationSlot(quint64 id);
    void verifLineEditProducteurSlot(quint64 id);
    void verifLineEditDenominationSlot(quint64 id);
    void verifComboboxLieuDitSlot();
    void verifComboBoxFournisseurSlot();

    void addAppellationSlot();
    void addDenominationSlot();
    void addProducteurSlot();
    void addLocalitySlot();
    void addProviderSlot();
    void modifyProviderSlot();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Slot = void (BottleEntryPage::*)();

    static constexpr int oldestVintage = 1901;

    /// Why the form cannot be used, and the field to mend.
    struct Refusal
    {
        QString text;
        QWidget *field;
    };

    /// The id of the entry that reads exactly as the box's text, or 0.
    static quint64 typedId(const QComboBox *box);
    /// Makes the entry with that id current, or none, without a signal.
    static void showId(QComboBox *box, quint64 id);
    static void fillList(QComboBox *box, const ListEntries &entries);
    static void completeByWord(Combopleter *box);
    QList<QuickSearchLineEdit *> referenceFields() const;

    // The lists
    void clearForm();
    void loadKnownReferences();
    void loadSuppliers();
    void loadYears();
    bool loadPortalLists();
    void loadStoredLists();

    // The catalogue search
    void setUpSearch();
    void createWineTiles();
    void showSearch(const std::function<RemoteData::WineSearchResult(RemoteData &)> &ask);
    void setWithResult(const RemoteData::WineSearchResult &result);
    void fillTile(WineWidget &tile, const QVariantHash &wine) const;
    QString resultTitle(uint total) const;
    void animateResultsHeight(int height);
    void fillWineInformations(const WineWidget &tile);

    // The reference fields
    void setUpReferenceFields();
    void checkName(QuickSearchLineEdit *field, quint64 id, const QString &complaint);
    bool checkListName(Combopleter *box, const QString &complaint, Slot check);
    void createRecord(ReferenceDialog &dialog, QuickSearchLineEdit *field);
    bool createEntry(ReferenceDialog &dialog, Combopleter *box);
    void hint(const QString &text, int msecs);

    // The addition
    std::optional<Refusal> firstRefusal() const;
    Bottle describedBottle() const;
    void refuse(const Refusal &refusal);

    std::unique_ptr<Ui::BottleEntryPage> m_ui;
    NoticeBox &m_notices;
    QList<WineWidget *> wineResults;
    QPropertyAnimation m_resultsHeight;
    int m_searchCount = 0;
    int m_choiceCount = 0;
};
