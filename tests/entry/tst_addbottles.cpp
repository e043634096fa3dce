#include "application.h"
#include "boutelement.h"
#include "cartethread.h"
#include "cavewidget.h"
#include "checkedsql.h"
#include "combopleter.h"
#include "databasefixture.h"
#include "elidedlineedit.h"
#include "exceptions.h"
#include "filemodes.h"
#include "paths.h"
#include "portalfixture.h"
#include "quicksearchlineedit.h"
#include "readerfixture.h"
#include "referenceinput.h"
#include "testing.h"
#include "tileview.h"
#include "winewidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

/// Adding bottles and linking their tags, with the real portal and the simulated reader.
class AddBottlesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PortalFixture> m_portal;
    std::unique_ptr<ReaderFixture> m_reader;
    std::unique_ptr<DatabaseFixture> m_db;
    std::unique_ptr<CaveWidget> m_owner;
    CaveWidget *m_tab = nullptr;
    TestCellar m_cellar;
    TestCellar m_otherCellar;

    void openTab()
    {
        m_owner = std::make_unique<CaveWidget>(m_cellar.id, 7, QHash<quint64, quint64>());
        m_tab = m_owner.get();
        m_tab->resize(1200, 760);
        m_tab->show();
        connect(&readerThread, &CarteThread::detected, m_tab, [this](const QString &serial, int res) {
            if (res == 0)
                m_tab->detect_tag(serial);
            else
                readerThread.restart();
        });
        readerThread.restart();
        dismissMessages();
    }

    void openAddPage()
    {
        dismissMessages();
        m_tab->pb_addbout_slot();
        QCOMPARE(m_tab->currentPage(), CaveWidget::AddBottlePage);
    }

    void press(const QString &button)
    {
        dismissMessages();
        click(child(m_tab, button));
    }

    void enter(const QString &field, const QString &text)
    {
        if (auto *box = m_tab->findChild<QComboBox *>(field))
            box->setEditText(text);
        else
            child<QLineEdit>(m_tab, field)->setText(text);
    }

    QString label(const QString &name) const { return child<QLabel>(m_tab, name)->text(); }
    QString tagOf(quint64 bottle) const { return m_db->value("Bouteille", bottle, "Tag_sn").toString(); }

    /// Fills the form for three bottles of the first wine that the search finds.
    void describeWine(const QString &pattern)
    {
        openAddPage();
        enter("quickSearchLineEdit", pattern);
        press("pb_quickSearch");
        click(m_tab->findChild<WineWidget *>());
        enter("cb_millesime", "2019");
        enter("le_nb_bout", "3");
    }

    /// Presents a tag and waits until the reader watches for the next one.
    void present(quint64 serial, bool foreign = false)
    {
        dismissMessages();
        shownMessages().clear();
        if (foreign)
            m_reader->presentForeign(serial);
        else
            m_reader->present(serial);
        TRY_VERIFY(!shownMessages().isEmpty() && readerThread.isDetecting());
    }

    /// Presses a key as the keyboard does: on the window that has the keyboard.
    static void type(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QCoreApplication::processEvents();
        QWindow *window = QGuiApplication::focusWindow();
        QVERIFY(window);
        QTest::keyClick(window, key, modifiers);
    }

    /// Clicks as a user does, in a window that the window manager makes active first.
    static void clickInWindow(QWidget *widget)
    {
        widget->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(widget->window()));
        click(widget);
    }

    bool said(const QString &text) const
    {
        return QTest::qWaitFor([&text] { return shownMessages().contains(text); }, patienceMs);
    }

private slots:
    void initTestCase()
    {
        m_portal = std::make_unique<PortalFixture>();
        QVERIFY(m_portal->signInHere("alice") != 0);
    }

    void init()
    {
        m_reader = std::make_unique<ReaderFixture>();
        m_db = std::make_unique<DatabaseFixture>();
        m_cellar = m_db->addCellar("Home");
        m_otherCellar = m_db->addCellar("Garage");
        shownMessages().clear();
    }

    void cleanup()
    {
        m_owner.reset();
        m_reader.reset();
        m_portal->clearFaults();
    }

    void cleanupTestCase() { m_portal.reset(); }

    void addsACatalogueWineAndLinksItsTags()
    {
        openTab();
        enter("lineEditFilter", "hides everything");
        click(child(m_tab, "tb_filtre_vert"));
        describeWine("chenas");
        QCOMPARE(child<QGroupBox>(m_tab, "gr_QuickSearch")->title(), " Quick Search (one shown result)");
        enter("le_prix", "12,9");
        QSignalSpy refreshed(m_tab, &CaveWidget::refresh_caves_info);
        press("pb_add_valider_bouteille");

        QCOMPARE(m_tab->currentPage(), CaveWidget::TagAssociationPage);
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(m_db->count("Bouteille",
                             "Appellation_name = 'Chénas' AND Couleur_name = 'Rouge' AND Vin_millesime = 2019 "
                             "AND Bouteille_prix = 12.9 AND Contenance_litre = 0.75 AND Bouteille_gardeMax = 6 "
                             "AND Cru_id IS NULL AND Cru_name IS NULL AND Bouteille_EAN13 IS NULL AND syncState = 1"),
                 3);
        QVERIFY(child<QLineEdit>(m_tab, "lineEditFilter")->text().isEmpty());
        QVERIFY(child(m_tab, "tb_filtre_vert")->isEnabled());
        QVERIFY(!child<QToolButton>(m_tab, "tb_filtre_vert")->isChecked());

        const QList<Bottle *> bottles = Application::instance()->cave(m_cellar.id).bottles();
        quint64 serial = 0xE004010000000000;
        for (const Bottle *bottle : bottles) {
            QCOMPARE(m_tab->currentPage(), CaveWidget::TagAssociationPage);
            present(++serial);
            QCOMPARE(tagOf(bottle->getId()), QString::number(serial));
            QCOMPARE(m_reader->record(serial).wine_id, bottle->getVinId());
            QCOMPARE(m_reader->record(serial).user_id, Application::instance()->remoteData()->user().id);
        }
        QCOMPARE(m_tab->currentPage(), CaveWidget::ViewPage);
        QCOMPARE(m_tab->selectedBottleIds().size(), 3);
    }

    void theNewBottlesAreShownOnReturn()
    {
        // The view is folded around an older bottle when the new ones are added.
        m_db->addBottle(m_cellar.rootId, {{"Tag_sn", "77"}, {"Vin_millesime", 2001}, {"Appellation_name", "Graves"}});
        openTab();
        present(77);
        describeWine("chenas");
        press("pb_add_valider_bouteille");
        press("pb_association_retour");

        QCOMPARE(m_tab->currentPage(), CaveWidget::ViewPage);
        const Cave::IdSet added = m_tab->selectedBottleIds();
        QCOMPARE(added.size(), 3);
        const auto *view = child<TileView>(m_tab, "sa_cave");
        for (const quint64 id : added) {
            QVERIFY(!view->subGroupOf(id)->folded);
            QVERIFY(view->tile(id));
        }
    }

    void refusesUnsoundForms()
    {
        const QString vintage = "Please select a valid vintage, or do not edit any one";
        const QString price = "Please enter a valid price or do not enter any one.";
        const QString quantity = "Please select a valid quantity (between 1 and 100)";
        const struct
        {
            QString field, text, refusal;
        } cases[] = {
            {"appellationLineEdit", "Nowhere", "Please select a valid appellation"},
            {"cb_millesime", " ", "Please select a vintage."},
            {"cb_millesime", "12", vintage},
            {"cb_millesime", QString::number(QDate::currentDate().year() + 6), vintage},
            {"cb_gardemin", "-1", "The minimum period of keeping must be zero or a positive integer lower than 500."},
            {"cb_gardemax", "500", "The maximum period of keeping must be zero or a positive integer lower than 500."},
            {"cb_gardemax", "",
             "Error, the minimum period of keeping must be lower than (or equal to) the maximum period of keeping"},
            {"cb_contenance", "Bucket", "Please select a valid format"},
            {"le_prix", "nan", price},
            {"le_prix", "inf", price},
            {"le_prix", "1e300", "Please enter a price between 0 and 10000, or do not enter any one."},
            {"le_nb_bout", "0", quantity},
            {"le_nb_bout", "101", quantity},
        };
        openTab();
        for (const auto &[field, text, refusal] : cases) {
            describeWine("chenas");
            child<QComboBox>(m_tab, "cb_millesime")->setCurrentIndex(0);
            enter(field, text);
            press("pb_add_valider_bouteille");
            QCOMPARE(label("l_error_add_bouteille"), refusal);
            QVERIFY(child(m_tab, "pb_add_valider_bouteille")->isEnabled());
        }
        QCOMPARE(m_db->count("Bouteille"), 0);
    }

    void takesThePricesThatTheEditorTakes()
    {
        const QString outOfBounds = "Please enter a price between 0 and 10000, or do not enter any one.";
        const struct
        {
            QString typed;
            double stored; // -1 when refused
        } cases[] = {
            {"-5", -1}, {"99999999999999", -1}, {"10000,01", -1}, {"10000", 10000}, {"0,5", 0.5}, {"7.25", 7.25},
        };
        openTab();
        for (const auto &[typed, stored] : cases) {
            describeWine("chenas");
            auto *field = child<QLineEdit>(m_tab, "le_prix");
            field->setFocus();
            QTest::keyClicks(field, typed);
            QCOMPARE(field->text(), typed);
            const int before = m_db->count("Bouteille");
            press("pb_add_valider_bouteille");
            if (stored < 0) {
                QCOMPARE(label("l_error_add_bouteille"), outOfBounds);
                QCOMPARE(m_tab->focusWidget(), field);
                QCOMPARE(m_db->count("Bouteille"), before);
            } else {
                QCOMPARE(m_tab->currentPage(), CaveWidget::TagAssociationPage);
                QCOMPARE(m_db->count("Bouteille", QString("Bouteille_prix = %1").arg(stored)), 3);
            }
        }
    }

    void aRefusalIsInViewWhereTheTabIsHigherThanTheWindow()
    {
        // A long origin legend on the cellars page makes every tab higher than an 800 by 600 window, which then
        // scrolls. Pressing Add takes the keyboard away from the button, to a widget at the top of the window.
        openTab();
        QScrollArea window;
        window.setFocusPolicy(Qt::NoFocus);
        window.setWidgetResizable(true);
        window.resize(800, 600);
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(new QLineEdit); // as the home page's first field
        m_tab->setMinimumHeight(900);
        layout->addWidget(m_owner.release());
        window.setWidget(page);
        const auto giveBack = qScopeGuard([this] {
            m_tab->setParent(nullptr);
            m_owner.reset(m_tab);
        });
        window.show();
        describeWine("chenas");
        dismissMessages();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *field = child<QLineEdit>(m_tab, "le_prix");
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, "-5");
        QScrollBar *bar = window.verticalScrollBar();
        bar->setValue(bar->maximum());
        press("pb_add_valider_bouteille");

        QCOMPARE(label("l_error_add_bouteille"), "Please enter a price between 0 and 10000, or do not enter any one.");
        QCOMPARE(QApplication::focusWidget(), field);
        for (const QWidget *part : {static_cast<QWidget *>(field), child(m_tab, "l_error_add_bouteille")}) {
            const QRect shown(part->mapTo(window.viewport(), QPoint()), part->size());
            QVERIFY2(window.viewport()->rect().contains(shown), qPrintable(QString("%1 stands at %2 in a view of %3")
                                                                               .arg(part->objectName())
                                                                               .arg(shown.y())
                                                                               .arg(window.viewport()->height())));
        }
    }

    void failuresLeaveTheFormUsable()
    {
        openTab();
        describeWine("chenas");
        m_portal->inject("getVin", Fault::error("Not today"));
        press("pb_add_valider_bouteille");
        QCOMPARE(label("l_error_add_bouteille"), "Not today");

        m_portal->inject("getVin", Fault::answer("0"));
        press("pb_add_valider_bouteille");
        QCOMPARE(label("l_error_add_bouteille"), "This kind of wine does not yet exists in your data");

        m_portal->stop();
        QString warning;
        onNextMessageBox(&warning);
        press("pb_add_valider_bouteille");
        m_portal->start();
        QCOMPARE(warning, "You can not add bottles when you are not connected to the server");

        runSql(m_db->database(),
               "CREATE TRIGGER full BEFORE INSERT ON Bouteille WHEN (SELECT COUNT(*) FROM Bouteille) = 2 "
               "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        onNextMessageBox(&warning);
        press("pb_add_valider_bouteille");
        QCOMPARE(m_db->count("Bouteille"), 0);
        QVERIFY(child(m_tab, "sawc")->findChildren<boutelement *>().isEmpty());
        QVERIFY2(warning.contains("SQL failure"), qPrintable(warning));
        QVERIFY(!QApplication::activeModalWidget());

        runSql(m_db->database(), "DROP TRIGGER full");
        press("pb_add_valider_bouteille");
        QCOMPARE(m_db->count("Bouteille"), 3);
    }

    void openingFailsSafely()
    {
        m_owner = std::make_unique<CaveWidget>(m_cellar.id, 7, QHash<quint64, quint64>{{m_cellar.id, 9}});
        m_owner->pb_addbout_slot();
        QCOMPARE(m_owner->currentPage(), CaveWidget::ViewPage); // a cellarman's cellar takes no new bottles

        openTab();
        m_portal->inject("getFieldsFromTable", Fault::error("No lists today"), FaultProxy::always);
        QVERIFY_THROWS_EXCEPTION(GenericException, m_tab->pb_addbout_slot());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(child(m_tab, "pb_add_valider_bouteille")->isEnabled());
    }

    /// The portal dies while the program still remembers it answering, before the page's lists or amid them:
    /// "Add to the cellar..." says that it is gone, as it does once the program knows, and the view stays.
    void aPortalGoneSinceItsLastCheckKeepsThePageClosed()
    {
        openTab();
        QPushButton *addEntry = nullptr;
        for (QPushButton *button : m_tab->findChildren<QPushButton *>("mi_link")) {
            if (button->text() == "Add to the cellar...")
                addEntry = button;
        }
        QVERIFY(addEntry);
        RemoteData &remote = *Application::instance()->remoteData();

        for (const int listsLoaded : {0, 3}) {
            QVERIFY(remote.isAlive());
            clearFluxCache(); // each list is asked of the portal
            if (listsLoaded == 0)
                m_portal->kill();
            else
                m_portal->inject("getFieldsFromTable", Fault::before([this] { m_portal->kill(); }), 1, listsLoaded);
            shownMessages().clear();
            click(addEntry);
            QVERIFY2(m_tab->currentPage() == CaveWidget::ViewPage, qPrintable(QString::number(listsLoaded)));
            QVERIFY2(shownMessages().contains("You been disconnected from the server"),
                     qPrintable(shownMessages().join(" | ")));
            QVERIFY(!qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
            // Known at once: the next action is refused without waiting for the portal.
            m_portal->clearRequests();
            QVERIFY(!remote.isAlive());
            QVERIFY(m_portal->requests().isEmpty());
            m_portal->start();
        }
        openAddPage();
    }

    void aResultFillsItsOwnForm()
    {
        openTab();
        describeWine("chenas");
        CaveWidget other(m_otherCellar.id, 7, {});
        other.show();
        other.pb_addbout_slot();
        child<QLineEdit>(&other, "quickSearchLineEdit")->setText("fleurie");
        click(child(&other, "pb_quickSearch"));

        // A wine whose colour, locality and cru the lists lack leaves none chosen.
        auto *tile = m_tab->findChild<WineWidget *>();
        tile->setCouleur(424242, {});
        tile->setLieuDit(424242, "Elsewhere");
        tile->setCru(424242, "Unheard of");
        child<QuickSearchLineEdit>(m_tab, "appellationLineEdit")->clear();
        click(tile);
        QCOMPARE(child<QuickSearchLineEdit>(m_tab, "appellationLineEdit")->text(), "Chénas");
        QVERIFY(child<QuickSearchLineEdit>(&other, "appellationLineEdit")->text().isEmpty());
        for (const char *list : {"cb_couleur", "cb_lieudit", "cb_cru"})
            QCOMPARE(child<QComboBox>(m_tab, list)->currentIndex(), -1);
    }

    void entersAWineFromNothing()
    {
        const auto create = [this](const QString &field, const QString &button, const QString &name, bool choose) {
            if (!name.isEmpty())
                enter(field, name);
            validateNextReferenceDialog();
            if (choose)
                selectFirstSimilarRecord();
            press(button);
        };
        const auto enterWine = [&create](bool choose) {
            create("denominationLineEdit", "tb_add_domainechateau", "Qwop Estate", choose);
            create("producteurLineEdit", "tb_add_prod", "Kjyv Brothers", choose);
            create("cb_lieudit", "tb_add_lieudit", "Xhuz Slope", choose);
        };
        const auto addOne = [this] {
            enter("cb_couleur", "no such colour");
            enter("cb_millesime", "Unknown");
            enter("le_nb_bout", "1");
            press("pb_add_valider_bouteille");
        };
        const QString wine = "Appellation_name = 'Zwyx Hills' AND DomaineChateau_name = 'Qwop Estate' AND "
                             "Company_name = 'Kjyv Brothers' AND LieuDit_name = 'Xhuz Slope' AND "
                             "Couleur_id IS NULL AND Vin_millesime = 0";
        openTab();
        openAddPage();
        auto *appellation = child<QuickSearchLineEdit>(m_tab, "appellationLineEdit");
        QTest::keyClicks(appellation, "Zwyx Hills\r");
        QVERIFY(said("The appellation does not exists, please add it."));

        create("appellationLineEdit", "tb_add_appellation", {}, false);
        enterWine(false);
        create("cb_fournisseur", "tb_add_four", "Corner shop", false);
        onNextDialog([](QDialog *dialog) {
            child<QLineEdit>(dialog, "le_ville")->setText("Lyon");
            click(child(dialog, "pb_ok"));
        });
        press("tb_mod_four");
        QCOMPARE(child<QComboBox>(m_tab, "cb_fournisseur")->currentText(), "Corner shop - Lyon");
        addOne();
        QCOMPARE(m_db->count("Bouteille", wine + " AND Fournisseur_id = 1"), 1);

        // The same wine again, from the records that now exist.
        const QStringList tables{"Appellation", "DomaineChateau", "Producteur", "LieuDit"};
        QList<int> counts;
        for (const QString &table : tables)
            counts << m_portal->count(table);
        openAddPage();
        QVERIFY(child<QComboBox>(m_tab, "cb_lieudit")->findText("Xhuz Slope") >= 0);
        auto *suppliers = child<Combopleter>(m_tab, "cb_fournisseur"); // its completer was replaced at each opening
        TRY_COMPARE(suppliers->findChildren<MyCompleter *>().size(), 1);
        suppliers->setFocus();
        QTest::keyClicks(suppliers, "lyo");
        QVERIFY(suppliers->completer()->popup()->isVisible());
        QCOMPARE(suppliers->completer()->completionModel()->index(0, 0).data(), "Corner shop - Lyon");
        QTest::keyClick(suppliers->completer()->popup(), Qt::Key_Escape);
        suppliers->clearEditText();
        create("appellationLineEdit", "tb_add_appellation", "Zwyx Hills", true);
        enterWine(true);
        addOne();
        QCOMPARE(m_db->count("Bouteille", wine), 2);
        for (qsizetype i = 0; i < tables.size(); ++i)
            QCOMPARE(m_portal->count(tables[i]), counts[i]);
    }

    void duplicatesABottle()
    {
        const QVariantHash kept = {{"Bouteille_EAN13", "3760001"}, {"Cepage_list", "1@@@Merlot"},
                                   {"Country_desc", "France"},     {"LieuDit_superficie", 4},
                                   {"Provenance_id", 8},           {"Provenance_ref", 2},
                                   {"Bouteille_prix", 19.9}};
        QVariantHash values = {{"Tag_sn", "55"}, {"Bouteille_comment", "A gift"}};
        values.insert(kept);
        const quint64 source = m_db->addBottle(m_db->addStorage(m_cellar.rootId, "Rack"), values);
        openTab();
        present(55);
        onNextDialog([](QDialog *dialog) { click(child(dialog, "pb_ok")); });
        dismissMessages();
        m_tab->dupliquerAction_bout_slot();

        QCOMPARE(m_tab->currentPage(), CaveWidget::TagAssociationPage);
        for (const auto &[column, value] : kept.asKeyValueRange())
            QCOMPARE(m_db->value("Bouteille", source + 1, column), value);
        QCOMPARE(m_db->count("Bouteille",
                             QString("Tag_sn IS NULL AND Bouteille_comment IS NULL AND ElementDeRangement_id = %1")
                                 .arg(m_cellar.rootId)),
                 1);
    }

    // A disk that fills while the copies are stored refuses them all, and the user reads that the disk is full.
    void aFullDiskRefusesTheDuplicatesInTheWordsOfAFullDisk()
    {
        m_db->addBottle(m_cellar.rootId, {{"Tag_sn", "55"}});
        openTab();
        present(55);
        const int before = m_db->count("Bouteille");
        onNextDialog([](QDialog *dialog) {
            child<QSpinBox>(dialog, "sb_duplicate")->setValue(100);
            click(child(dialog, "pb_ok"));
        });
        QString shown;
        onNextMessageBox(&shown);
        dismissMessages();
        {
            const FileSizeLimit full(QFileInfo(databaseFilePath()).size());
            // Queued, as a menu's click comes, so that what escapes the slot reaches the program's own report.
            QMetaObject::invokeMethod(m_tab, &CaveWidget::dupliquerAction_bout_slot, Qt::QueuedConnection);
            TRY_VERIFY(!shown.isEmpty());
        }
        QVERIFY2(shown.contains("the disk is full, or refuses to write") && shown.contains(databaseFilePath()),
                 qPrintable(shown));
        QVERIFY2(!shown.contains("SQL") && !shown.contains("Exception"), qPrintable(shown));
        QCOMPARE(m_db->count("Bouteille"), before);
        QCOMPARE(m_tab->currentPage(), CaveWidget::ViewPage);
    }

    void refusedTagsChangeNoRow()
    {
        const quint64 bottle = m_db->addBottle(m_cellar.rootId, {{"Tag_sn", "1"}});
        m_db->addBottle(m_otherCellar.rootId, {{"Tag_sn", "2"}});
        const quint64 drunk =
            m_db->addBottle(m_otherCellar.rootId, {{"Tag_sn", "3"}, {"Bouteille_dSortie", "2024-01-01 12:00:00"}});
        openTab();
        present(1);
        m_tab->associerdissocier_fiche_bout_slot();
        QVERIFY(said("The tag is now available"));
        QCOMPARE(m_db->count("Bouteille", "Tag_sn IS NULL AND syncState = 2"), 1);
        m_tab->associerdissocier_fiche_bout_slot();

        // The warning line speaks of the last tag presented.
        present(2);
        QVERIFY(said("This tag is already used in your cellar.\nPlease choose another one."));
        QCOMPARE(label("l_error_association"),
                 "WARNING, this tag is already used in your cellar. Please choose another one.");
        present(666, true);
        QVERIFY(said("Invalid tag"));
        QCOMPARE(label("l_error_association"), "Invalid tag");
        QPoint picture;
        const QList<std::pair<ReaderFixture::Step, QString>> failures{
            {ReaderFixture::Step::ReadRecord, "Tag reading failure (1)"},
            {ReaderFixture::Step::WriteRecord, "Tag writing failure (2)"},
            {ReaderFixture::Step::WriteHeader, "Tag writing failure (3)"}};
        for (const auto &[step, failure] : failures) {
            m_reader->failAt(step);
            present(3);
            m_reader->heal();
            QCOMPARE(label("l_error_association"), failure);
            picture = child(m_tab, "l_tag_bout")->mapTo(m_tab, QPoint());
            QCOMPARE(tagOf(bottle), "");
            QCOMPARE(tagOf(drunk), "3");
            QCOMPARE(m_reader->record(3).wine_id, 0);
        }

        present(3);
        QCOMPARE(tagOf(bottle), "3");
        QCOMPARE(tagOf(drunk), "");
        // The warning is gone, and the page has not moved.
        QCOMPARE(label("l_error_association"), "");
        QCoreApplication::processEvents();
        QCOMPARE(child(m_tab, "l_tag_bout")->mapTo(m_tab, QPoint()), picture);
        QCOMPARE(m_db->value("Bouteille", drunk, "syncState"), 2);
    }

    /// In French, in a tab of an 800 by 600 window: a list whose choice is longer than its field shows the start of
    /// the choice, after its icon, ended by an ellipsis.
    void theListsShowTheStartOfALongChoice()
    {
        const TestLanguage french("fr");
        m_db->insert("Fournisseur", {{"Company_name", "Cave Clavier et Fils"},
                                     {"Company_zip", "69002"},
                                     {"Company_city", "Lyon"},
                                     {"SystemUser_id", Application::instance()->remoteData()->user().id}});
        openTab();
        m_tab->resize(800, 560);
        openAddPage();
        for (const auto &[name, choice] : {std::pair{"cb_fournisseur", "Cave Clavier et Fils - 69002 - Lyon"},
                                           std::pair{"cb_cru", "Cinquième Cru Classé"}}) {
            auto *box = child<QComboBox>(m_tab, name);
            const auto *field = qobject_cast<const ElidedLineEdit *>(box->lineEdit());
            QVERIFY2(field, qPrintable(QString("%1 shows the end of \"%2\"").arg(name, choice)));
            const auto verifyStart = [&](const char *when) {
                QCoreApplication::processEvents();
                const QString shown = field->shownText();
                QVERIFY2(shown.endsWith(QStringLiteral("\u2026")) && QString(choice).startsWith(shown.chopped(1))
                             && shown.size() > 4,
                         qPrintable(QString("%1 shows \"%2\" of \"%3\" %4").arg(name, shown, choice, when)));
                QVERIFY(field->fontMetrics().horizontalAdvance(shown) <= field->contentsRect().width());
            };

            // Chosen in the opened list with the keyboard, which stays in the box.
            box->setFocus(Qt::TabFocusReason);
            box->showPopup();
            TRY_VERIFY(box->view()->isVisible());
            box->view()->setCurrentIndex(box->view()->model()->index(box->findText(choice), 0));
            QTest::keyClick(box->view(), Qt::Key_Return);
            TRY_VERIFY(!box->view()->isVisible());
            QCOMPARE(box->currentText(), choice);
            // A window system gives the keyboard back to the window once the list has gone; the one off the screen
            // leaves it to the list.
            m_tab->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_tab));
            TRY_VERIFY(field->hasFocus());
            verifyStart("with the keyboard in it after the choice");
            // Moving in the text or typing shows it as it is edited.
            QTest::keyClick(box->lineEdit(), Qt::Key_Home);
            QCOMPARE(field->shownText(), field->text());
            QTest::keyClick(box->lineEdit(), Qt::Key_End);
            QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
            QCOMPARE(field->text(), QString(choice).chopped(1));
            QCOMPARE(field->shownText(), field->text());
            box->setEditText(choice);
            verifyStart("given again");

            child(m_tab, "le_prix")->setFocus();
            verifyStart("with the keyboard elsewhere");
            if (!box->itemIcon(box->currentIndex()).isNull())
                QVERIFY2(field->x() >= box->iconSize().width(), qPrintable(QString::number(field->x())));

            // Opened, the list shows each choice whole.
            box->showPopup();
            QAbstractItemView *list = box->view();
            TRY_VERIFY(list->isVisible());
            for (int row = 0; row < box->count(); ++row) {
                const QModelIndex index = list->model()->index(row, 0);
                const int needed = list->sizeHintForIndex(index).width();
                QVERIFY2(list->viewport()->width() >= needed, qPrintable(QString("%1: \"%2\" needs %3 px of %4")
                                                                             .arg(name, box->itemText(row))
                                                                             .arg(needed)
                                                                             .arg(list->viewport()->width())));
            }
            box->hidePopup();
        }
    }

    /// The results of the search are reached from the keyboard, in a tab of an 800 by 600 window: Down from the
    /// searched text and Tab enter them, the arrows go from one to the next, Return or Space picks one as a click
    /// does, and the tile that has the keyboard shows it.
    void theResultsTakeTheKeyboard()
    {
        openTab();
        m_tab->resize(800, 560);
        openAddPage();
        m_tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_tab));
        auto *search = child<QLineEdit>(m_tab, "quickSearchLineEdit");
        search->setFocus();
        QTest::keyClicks(search, "bordeaux");
        pressKey(Qt::Key_Return);
        const QList<WineWidget *> tiles = m_tab->findChildren<WineWidget *>();
        TRY_VERIFY(std::ranges::count_if(tiles, &QWidget::isVisible) >= 3);

        pressKey(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), tiles[0]);
        QVERIFY(drawsFocus(tiles[0], search));
        pressKey(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), tiles[1]);
        pressKey(Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), tiles[0]);
        child(m_tab, "pb_quickSearch")->setFocus(Qt::TabFocusReason);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tiles[0]);

        auto *appellation = child<QuickSearchLineEdit>(m_tab, "appellationLineEdit");
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            appellation->clear();
            tiles[0]->setFocus(Qt::TabFocusReason);
            pressKey(key);
            QCOMPARE(appellation->id(), tiles[0]->appellationId());
        }
    }

    /// The flat buttons beside the fields show the keyboard.
    void theFlatButtonsShowTheKeyboard()
    {
        openTab();
        openAddPage();
        m_tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_tab));
        QWidget *other = child(m_tab, "le_prix");
        for (const char *name : {"tb_add_appellation", "tb_add_prod", "tb_mod_four", "tb_add_four"}) {
            QWidget *button = child(m_tab, name);
            button->setFocus(Qt::TabFocusReason);
            QVERIFY2(drawsFocus(button, other), name);
        }
    }

    /// Esc closes the dialog of an "Add" button, opened from the keyboard or with the mouse, and gives the keyboard
    /// back to the field, whose frame shows it: a caret alone goes unseen half of the time.
    void theFieldShowsTheKeyboardAfterEscOnADialog()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("The window manager gives the keyboard back: run under tests/support/desktop.sh");
        openTab();
        openAddPage();
        m_tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_tab));
        auto *producer = child<QuickSearchLineEdit>(m_tab, "producteurLineEdit");
        QWidget *add = child(m_tab, "tb_add_prod");
        const std::function<void()> ways[] = {[] { pressKey(Qt::Key_Space); }, [add] { click(add); }};
        for (const auto &open : ways) {
            producer->setFocus(Qt::TabFocusReason);
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), add);
            onNextDialog([](QDialog *dialog) {
                QTRY_VERIFY(QApplication::focusWidget() && dialog->isAncestorOf(QApplication::focusWidget()));
                pressKey(Qt::Key_Escape);
            });
            open();
            QCOMPARE(pendingDialogs(), 0);
            TRY_COMPARE(QApplication::focusWidget(), producer);
            QVERIFY(drawsFocus(producer, child(m_tab, "le_prix"), QRect(0, 0, producer->width(), 2)));
        }
    }

    void theCellarKeysWorkAfterEveryWayBack()
    {
        const quint64 tagged = m_db->addBottle(m_cellar.rootId, {{"Tag_sn", "100"}});
        const quint64 untagged = m_db->addBottle(m_cellar.rootId, {});
        openTab();
        const auto selectTile = [this](quint64 id) { clickInWindow(child<TileView>(m_tab, "sa_cave")->tile(id)); };
        quint64 serial = 0xE004010000000000;
        const struct
        {
            const char *way;
            std::function<void()> goAndComeBack;
        } ways[] = {
            {"the tag page's button, after duplicating",
             [&] {
                 selectTile(tagged);
                 onNextDialog([](QDialog *dialog) { click(child(dialog, "pb_ok")); });
                 m_tab->dupliquerAction_bout_slot();
                 clickInWindow(child(m_tab, "pb_association_retour"));
             }},
            {"the last tag presented",
             [&] {
                 selectTile(untagged);
                 clickInWindow(child(m_tab, "pb_bout_associer"));
                 present(++serial);
             }},
            {"a tag presented once every bottle of the page has one",
             [&] {
                 selectTile(tagged);
                 m_tab->associer_fiche_bout_slot();
                 present(++serial);
             }},
            {"the add page's button",
             [&] {
                 selectTile(tagged);
                 type(Qt::Key_Insert);
                 QCOMPARE(m_tab->currentPage(), CaveWidget::AddBottlePage);
                 clickInWindow(child(m_tab, "pb_add_annuler_bouteille"));
             }},
            {"the add page's Add, then the tag page's button",
             [&] {
                 describeWine("chenas");
                 press("pb_add_valider_bouteille");
                 clickInWindow(child(m_tab, "pb_association_retour"));
             }},
        };
        for (const auto &[way, goAndComeBack] : ways) {
            goAndComeBack();
            dismissMessages(); // as their timers do
            QCOMPARE(m_tab->currentPage(), CaveWidget::ViewPage);
            auto *folding = child<QPushButton>(m_tab, "pb_allVisible");
            const QString folded = folding->text();
            type(Qt::Key_R, Qt::ControlModifier);
            QVERIFY2(folding->text() != folded, way);
            type(Qt::Key_A, Qt::ControlModifier);
            const int count = m_db->count("Bouteille");
            QVERIFY2(m_tab->selectedBottleIds().size() == count, way);
            QString question;
            onNextDialog([&question](QDialog *dialog) {
                question = dialog->windowTitle();
                click(child(dialog, "pb_cancel"));
            });
            type(Qt::Key_Delete);
            QCOMPARE(question, QString("Definitively delete these %1 bottles?").arg(count));
            m_tab->activateWindow(); // as the window manager does once a dialog has gone
            QVERIFY(QTest::qWaitForWindowActive(m_tab));
            type(Qt::Key_Escape);
            QVERIFY2(m_tab->selectedBottleIds().isEmpty(), way);
        }
        QCOMPARE(m_db->count("Bouteille"), 6); // one duplicated, three added
    }

    void aPresentedTagFindsItsBottle()
    {
        const quint64 first = m_db->addBottle(m_cellar.rootId, {{"Tag_sn", "1"}});
        m_db->addBottle(m_cellar.rootId, {{"Tag_sn", "2"}, {"Bouteille_dSortie", "2024-01-01 12:00:00"}});
        m_db->addBottle(m_otherCellar.rootId, {{"Tag_sn", "3"}});
        openTab();

        present(1);
        QVERIFY(said("Tag identified"));
        present(2);
        QVERIFY(said("Tag identified but your bottle is hidden because of filters"));
        QCOMPARE(m_tab->selectedBottleIds(), Cave::IdSet{first});

        QSignalSpy elsewhere(m_tab, &CaveWidget::detectedButNotForMe);
        present(3);
        QVERIFY(said("Unknown tag"));
        QVERIFY(m_tab->selectedBottleIds().isEmpty());
        QCOMPARE(elsewhere.value(0).value(0), "3");
    }
};

TAVERNOL_TEST(AddBottlesTest)
#include "tst_addbottles.moc"
