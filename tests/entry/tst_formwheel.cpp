/*
 * Opens forms in windows and turns the mouse wheel over their list, number and date fields. One
 * shared check reads the field's text and the page's scroll position, turns the wheel without the
 * keyboard focus and then with it, and compares. The portal sign-in is made once for the whole
 * class, while the database is new for every test and data row. A window must be active before its
 * fields are checked, because a field in an inactive window cannot hold the focus.
 */
#include "application.h"
#include "cavewidget.h"
#include "commandehistorique.h"
#include "databasefixture.h"
#include "ficmodif.h"
#include "portalfixture.h"
#include "producteur_form.h"
#include "requestrecap.h"
#include "testing.h"
#include "winewidget.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

/// What a list or number field shows.
QString shownValue(const QWidget *field)
{
    if (const auto *box = qobject_cast<const QComboBox *>(field))
        return box->currentText();
    return qobject_cast<const QAbstractSpinBox *>(field)->text();
}

/// The innermost scroll area that holds the field.
QScrollArea *areaOver(QWidget *field)
{
    // The test on the area's content passes over an area that holds the field only in its frame. A
    // form without a scroll area gives null, and the caller then leaves out its checks on the
    // page.
    for (QWidget *each = field->parentWidget(); each; each = each->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(each); area && area->widget()->isAncestorOf(field))
            return area;
    }
    return nullptr;
}

void activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

/// Turns the wheel over a field without the keyboard focus, then with it. Without it, the field keeps its value, and
/// the page under it scrolls when it can; with it, the field changes and the page stays.
void verifyTheWheelNeedsTheFocus(QWidget *field)
{
    QVERIFY2(!field->hasFocus(), qPrintable(field->objectName()));
    QScrollArea *area = areaOver(field);
    QScrollBar *bar = area ? area->verticalScrollBar() : nullptr;
    // A page already at its end is turned the other way, since it could not move further and the
    // scroll check would fail.
    const int notches = bar && bar->value() == bar->maximum() ? -1 : 1;
    const QString value = shownValue(field);
    const int scrolled = bar ? bar->value() : 0;

    turnWheel(field, notches);
    QCOMPARE(shownValue(field), value);
    QVERIFY2(!field->hasFocus(), qPrintable(field->objectName() + " took the focus from the wheel"));
    if (bar && bar->maximum() > 0)
        QVERIFY2(bar->value() != scrolled, qPrintable(field->objectName() + ": the page did not scroll"));

    if (area)
        area->ensureWidgetVisible(field);
    field->setFocus(Qt::TabFocusReason);
    QVERIFY(field->hasFocus());
    // Read again because the first turn and ensureWidgetVisible() may both have moved the page.
    const int focusedAt = bar ? bar->value() : 0;
    turnWheel(field, 1);
    if (shownValue(field) == value) // at the end of its range
        turnWheel(field, -1);
    QVERIFY2(shownValue(field) != value, qPrintable(field->objectName() + " kept " + value));
    if (bar)
        QCOMPARE(bar->value(), focusedAt);
}

} // namespace

/// The mouse wheel over the fields of a form: it scrolls the page under a list or number field that the user has not
/// entered, and changes only the field that has the keyboard focus.
class FormWheelTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PortalFixture> m_portal;
    std::unique_ptr<DatabaseFixture> m_db;
    std::unique_ptr<CaveWidget> m_tab;
    TestCellar m_cellar;
    quint64 m_shop = 0;
    quint64 m_auction = 0;

    /// The add page of a tab as high as one in an 800 by 600 window, with the results of a search above the form,
    /// which then scrolls.
    void openAddPage()
    {
        m_tab = std::make_unique<CaveWidget>(m_cellar.id, 7, QHash<quint64, quint64>());
        m_tab->resize(800, 440);
        activate(m_tab.get());
        dismissMessages();
        m_tab->pb_addbout_slot();
        dismissMessages();
        QCOMPARE(m_tab->currentPage(), CaveWidget::AddBottlePage);
        child<QLineEdit>(m_tab.get(), "quickSearchLineEdit")->setText("chenas");
        click(child(m_tab.get(), "pb_quickSearch"));
        // The first result tile found gives the wine. The year and the number of bottles set below
        // are what the tests later look for in the database.
        click(m_tab->findChild<WineWidget *>());
        child<QComboBox>(m_tab.get(), "cb_millesime")->setEditText("2019");
        child<QLineEdit>(m_tab.get(), "le_nb_bout")->setText("2");
        dismissMessages();
        // The messages may have taken the activation from the tab, so it is activated again.
        activate(m_tab.get());
        // With nothing to scroll, the shared check would skip its scrolling part and pass without
        // having tested it.
        QVERIFY(child<QScrollArea>(m_tab.get(), "scrollArea_add_bout")->verticalScrollBar()->maximum() > 0);
    }

    QWidget *formField(const QString &name) const
    {
        QWidget *field = child(m_tab.get(), name);
        // The page may scroll here, so a caller must read its position after this call, not
        // before.
        child<QScrollArea>(m_tab.get(), "scrollArea_add_bout")->ensureWidgetVisible(field);
        return field;
    }

    void addTheBottles()
    {
        dismissMessages();
        click(child(m_tab.get(), "pb_add_valider_bouteille"));
        QCOMPARE(m_tab->currentPage(), CaveWidget::TagAssociationPage);
    }

private slots:
    void initTestCase()
    {
        m_portal = std::make_unique<PortalFixture>();
        QVERIFY(m_portal->signInHere("alice") != 0);
    }

    void init()
    {
        m_db = std::make_unique<DatabaseFixture>();
        m_cellar = m_db->addCellar("Home");
        // The wheel test needs both providers: two notches from no choice pass over this one and
        // end on the next.
        m_shop = m_db->insert("Fournisseur", {{"Company_name", "Caviste du coin"}});
        m_auction = m_db->insert("Fournisseur", {{"Company_name", "Vente aux enchères"}});
    }

    void cleanup()
    {
        // The tab goes before init() replaces the database under it.
        m_tab.reset();
        dismissMessages();
    }

    void cleanupTestCase() { m_portal.reset(); }

    void addPageFieldsTakeTheWheelOnlyWithTheFocus_data()
    {
        QTest::addColumn<QString>("field");
        for (const char *name : {"cb_contenance", "cb_fournisseur", "cb_millesime", "cb_gardemin", "dte_dateIn"})
            QTest::newRow(name) << QString(name);
    }

    void addPageFieldsTakeTheWheelOnlyWithTheFocus()
    {
        QFETCH(QString, field);
        openAddPage();
        verifyTheWheelNeedsTheFocus(formField(field));
    }

    void scrollingPastTheFieldsStoresWhatTheUserChose()
    {
        openAddPage();
        for (const QString name : {"cb_fournisseur", "cb_contenance", "cb_millesime"})
            turnWheel(formField(name), 2);
        addTheBottles();
        // Two bottles with no provider, the first size and the year typed. If one of the three
        // lists had taken the wheel, its value would differ and the count would be 0.
        QCOMPARE(m_db->count("Bouteille", "Fournisseur_id IS NULL AND Contenance_id = 1 AND Vin_millesime = 2019"), 2);

        // The user who enters the list chooses with the wheel.
        m_tab.reset();
        openAddPage();
        QWidget *provider = formField("cb_fournisseur");
        provider->setFocus(Qt::TabFocusReason);
        turnWheel(provider, 2);
        QCOMPARE(shownValue(provider), "Vente aux enchères");
        addTheBottles();
        // The two bottles of the first half are still stored, but without a provider. Counting by
        // the auction house's id leaves them out and gives 2, not 4.
        QCOMPARE(m_db->count("Bouteille", QString("Fournisseur_id = %1 AND Contenance_id = 1").arg(m_auction)), 2);
    }

    void otherFormsTakeTheWheelOnlyWithTheFocus()
    {
        {
            ficmodif editor("Duplicate", ficmodif::Duplicate, {});
            activate(&editor);
            // The check refuses a field that already has the focus, so the focus is first put on
            // the button.
            child(&editor, "pb_ok")->setFocus();
            verifyTheWheelNeedsTheFocus(child(&editor, "sb_duplicate"));
            child(&editor, "pb_ok")->setFocus();
            verifyTheWheelNeedsTheFocus(child(&editor, "de_duplicate_dateIn"));
        }
        {
            ficmodif editor("Keeping", ficmodif::Garde, {2, 10});
            activate(&editor);
            child(&editor, "pb_ok")->setFocus();
            verifyTheWheelNeedsTheFocus(child(&editor, "cb_gardemax"));
        }
        {
            producteur_form dialog("Domaine des Roches");
            // If the form fitted its window, the check would test the value but not the scrolling.
            dialog.resize(480, 300);
            activate(&dialog);
            QWidget *country = child(&dialog, "cb_pays");
            child<QScrollArea>(&dialog, "scrollArea")->ensureWidgetVisible(country);
            verifyTheWheelNeedsTheFocus(country);
        }
        {
            // The list needs another entry to turn to, or the check would find its value unchanged
            // even with the focus.
            m_db->insert("Caviste", {{"Caviste_name", "Les Chais"}});
            m_db->insert("Caviste", {{"Caviste_name", "Le Cellier"}});
            CommandeHistorique orders;
            orders.requestRecap->database.setDatabase(Application::instance()->database());
            orders.resize(800, 520);
            activate(&orders);
            orders.newOrder({}, 2);
            verifyTheWheelNeedsTheFocus(child(&orders, "cb_caviste"));
        }
    }
};

TAVERNOL_TEST(FormWheelTest)
#include "tst_formwheel.moc"
