/*
 * Sends generated requests to the portal's service in process and checks that each reply decodes,
 * discloses nothing of bob's, and leaves his rows as they were. RequestMaker builds one body at a
 * time: body() picks a function name and a table, valueFor() fills the parameters listed in
 * requestShapes(), and value() and list() supply the odd material. The test opens a session as
 * alice first, because the generated bodies are sent with that session as their cookie. All
 * choices come from one seeded generator, so adding or moving a draw changes every body after it.
 */
#include "accounts.h"
#include "portalservice.h"
#include "portaltables.h"
#include "samplecellar.h"
#include "testing.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace portal;

namespace {

/// The parameters that each request reads.
const QMap<QByteArray, QByteArrayList> &requestShapes()
{
    // The keys are also the pool of function names that body() picks from, so a request left out
    // of this map is not exercised by name. An empty list means that the request is sent with no
    // parameters of its own. As a QMap keeps its keys sorted, the order of the entries here has no
    // effect on what a seed produces.
    static const QMap<QByteArray, QByteArrayList> shapes{
        {"isAlive", {}},
        {"getEncryptedPassword", {"param0", "param1", "arch"}},
        {"getSession", {"login", "password", "version"}},
        {"getLastVersion", {"param0", "param1"}},
        {"sendLocalData", {"data"}},
        {"getBddFromVersion", {"param0"}},
        {"getUpdatedBddFromVersionArch", {"fromVersion", "toVersion", "arch"}},
        {"insertRecords", {"table", "fields", "values"}},
        {"updateRecords", {"table", "fields", "values"}},
        {"deleteRecords", {"table", "records"}},
        {"countUserRecords", {"tables"}},
        {"getFournisseur", {"param0", "trad"}},
        {"getBouteille", {"param0", "trad"}},
        {"getBouteilleTransaction", {"ddm"}},
        {"getCaviste", {"ddm"}},
        {"getTransaction", {"ddm"}},
        {"getMaxFieldFromTable", {"param0", "param1", "param2"}},
        {"getVin", {"param0"}},
        {"globalWineSearch", {"pattern", "limit"}},
        {"wineSearch", {"Appellation", "Couleur", "Cru", "limit"}},
        {"quickSearch", {"table", "pattern", "fields", "coefs"}},
        {"getFieldsFromTable", {"param0", "param1", "param2", "param3", "trad"}},
        {"getSameRecords", {"param0", "param1", "param2", "param3"}},
        {"generalize", {"param0", "param1"}},
        {"getFlag", {"param0"}},
        {"getEtiquette", {"param0", "param1"}},
        {"setVinPicture", {"param0", "param1", "param2"}},
        {"getLinkVin", {"param0", "param1"}},
        {"getLinkHome", {}},
        {"getLinkFAQ", {}},
        {"getDashBoard", {"arraySeparator"}},
        {"getCalendar", {}},
        {"noSuchRequest", {"param0"}},
    };
    return shapes;
}

/// Requests made of the names, values and markers that the portal looks for, in shapes near the sound ones.
class RequestMaker
{
public:
    explicit RequestMaker(quint32 seed) : m_random(seed)
    {
        // The real names go in first, so that most picks get past a check of the name and reach
        // the code behind it. A column name that several tables share is entered once for each and
        // is drawn more often.
        for (const Table &table : tables()) {
            m_tables << table.name.toLatin1();
            for (const Column &column : table.columns)
                m_columns << column.name.toLatin1();
        }
        // Names that are no table of the portal: an unknown one, a real one with spaces around it,
        // one that closes the backquote and goes on with SQL, and SQLite's own catalogue.
        m_tables << "Nowhere"
                 << " Cave "
                 << "Cave`; DROP TABLE Cave; --"
                 << "sqlite_master";
        // These stand where a column name is expected, but several are SQL expressions, which
        // SQLite would accept in a SELECT if they were pasted in unchecked.
        m_columns << "syncKey"
                  << "Cave_secret"
                  << "1"
                  << "*"
                  << "(SELECT 1)";
    }

    // Draws without regard to the parameter it is for. Of the seven cases, four have their own
    // source and the other three share the fixed words, so a word comes up three times in seven.
    QByteArray value()
    {
        // The words sit on edges: the largest signed 64-bit number and the one above it, a date
        // and time that do not exist, quotes and comment marks that would change a statement, LIKE
        // wildcards, and separators, whole or cut short.
        static const QByteArrayList words{"NULL",
                                          "",
                                          "0",
                                          "1",
                                          "-1",
                                          "9223372036854775807",
                                          "9223372036854775808",
                                          "1e308",
                                          "nan",
                                          "2020-01-02 03:04:05",
                                          "2020-02-30 25:00:00",
                                          "2999-12-31",
                                          "' OR '1'='1",
                                          "1) OR (1=1",
                                          "Cave_name FROM Cave --",
                                          "* FROM SystemUser",
                                          "1 UNION SELECT SystemUser_key FROM SystemUser",
                                          "WITH Cave AS (SELECT * FROM main.Cave) SELECT * FROM Cave",
                                          "\"\"",
                                          "%",
                                          "_",
                                          "\\",
                                          "[nr]",
                                          "[nc]",
                                          "[na]",
                                          "[",
                                          TAVERNOL_VERSION};
        switch (m_random.bounded(7)) {
        case 0:
            return randomBytes(m_random, m_random.bounded(12));
        case 1:
            // The random shift spreads the numbers over all magnitudes: a shift of 0 keeps all 64
            // bits, while a shift of 63 leaves only 0 or -1. Without it nearly every number would
            // be huge.
            return QByteArray::number(qint64(m_random.generate64()) >> m_random.bounded(64));
        case 2:
            return pick(m_tables);
        case 3:
            return pick(m_columns);
        default:
            return pick(words);
        }
    }

    /// Mostly a value of the kind that the parameter takes, drawn from the table where it names one.
    QByteArray valueFor(const QByteArray &parameter, const Table &table, const QByteArray &token)
    {
        // One time in six the kind is ignored, so every parameter also meets values that it was
        // not meant for.
        if (m_random.bounded(6) == 0)
            return m_random.bounded(2) == 0 ? value() : list();
        // One to four columns, repeats included, since the upper bound of bounded() is excluded.
        // They are drawn anew at each call, so the "fields" and the "values" of one body may
        // differ in number.
        QByteArrayList columns;
        for (int i = 0, count = int(m_random.bounded(1, 5)); i < count && !table.columns.isEmpty(); ++i)
            columns << table.columns.at(m_random.bounded(table.columns.size())).name.toLatin1();
        if (parameter == "table" || parameter == "param0")
            return table.name.toLatin1();
        if (parameter == "fields" || parameter == "param1")
            return columns.join(m_random.bounded(3) == 0 ? ", " : "[nc]");
        if (parameter == "values" || parameter == "records") {
            QByteArrayList rows;
            // One to three rows. The inner loop draws its limit again at each pass, so a row has
            // from one cell too few to one too many: with three columns it ends up with two, three
            // or four cells.
            for (int i = 0, count = int(m_random.bounded(1, 4)); i < count; ++i) {
                QByteArrayList row;
                for (int j = 0; j < columns.size() + int(m_random.bounded(3)) - 1; ++j)
                    row << value();
                rows << row.join("[nc]");
            }
            return rows.join("[nr]");
        }
        if (parameter == "password" || parameter == "param1")
            return token;
        if (parameter == "login")
            return "alice";
        if (parameter == "version" || parameter == "fromVersion" || parameter == "toVersion")
            return TAVERNOL_VERSION;
        // A column followed by the rest of a condition or a sort order, such as "Cave_name IS
        // NULL"; the empty ending leaves the bare column.
        if (parameter == "param2" || parameter == "param3")
            return pick(columns) + pick(QByteArrayList{" = 1", " IS NULL", " DESC", "", " LIKE '%a%'"});
        return value();
    }

    /// A list of about that many values, joined by one of the markers.
    QByteArray list()
    {
        // "[nc]" is listed twice to be drawn twice as often as the others.
        static const QByteArrayList markers{"[nc]", "[nr]", "[nc]", "[na]", ","};
        const QByteArray marker = pick(markers);
        QByteArrayList values;
        // Lists nest, and the recursion still ends: there are 2.5 values on average and one in
        // three is a list, which makes about 0.83 inner lists for each list. Keep that product
        // below 1 when changing either number.
        for (int i = 0, count = int(m_random.bounded(6)); i < count; ++i)
            values << (m_random.bounded(3) == 0 ? list() : value());
        return values.join(marker);
    }

    // The token has to be one that the portal issued, so that generated logins can succeed as well
    // as fail.
    QByteArray body(const QByteArray &token)
    {
        // One body in fifty is no form at all, but up to 39 characters taken from those that
        // matter to the parser. The zero byte is the twelfth of them, hence the bound of 12.
        if (m_random.bounded(50) == 0) {
            QByteArray bytes(qsizetype(m_random.bounded(40)), '\0');
            for (char &byte : bytes)
                byte = "=&aZ09-_+/%\0"[m_random.bounded(12)];
            return bytes;
        }

        const QByteArrayList names = requestShapes().keys();
        const QByteArray name = pick(names);
        // One table serves the whole body, so that its table name and its columns usually belong
        // together.
        const Table &table = tables().at(m_random.bounded(tables().size()));
        QMap<QByteArray, QByteArray> values{{"function", name}};
        for (const QByteArray &parameter : requestShapes().value(name)) {
            // About one parameter in twelve is left out, to reach the handling of missing ones.
            if (m_random.bounded(12) != 0)
                values[parameter] = valueFor(parameter, table, token);
        }
        // Up to two parameters borrowed from any request, which may also overwrite one set above.
        // A request without parameters makes pick() return an empty name, and the remove() below
        // drops that entry.
        for (int i = 0, count = int(m_random.bounded(3)); i < count; ++i)
            values[pick(requestShapes().value(pick(names)))] = value();
        values.remove("");
        if (m_random.bounded(2) == 0) {
            values.insert("rowSeparator", "[nr]");
            values.insert("columnSeparator", "[nc]");
        }
        if (m_random.bounded(30) == 0) // the markers are the client's to choose
            values.insert(pick(QByteArrayList{"rowSeparator", "columnSeparator", "arraySeparator"}), value());

        QByteArrayList fields;
        // The map yields its keys in byte order, so "function" need not come first: a wineSearch
        // body starts with Appellation, Couleur and Cru.
        for (const auto &[key, value] : values.asKeyValueRange()) {
            QByteArray encoded = value.toBase64(QByteArray::Base64UrlEncoding);
            // One value in two hundred gets characters that are not plain Base64 text. Adding 1 to
            // the size allows the end as a position and keeps the bound above zero for an empty
            // value.
            if (m_random.bounded(200) == 0)
                encoded.insert(m_random.bounded(encoded.size() + 1), "*=");
            fields << key + '=' + encoded;
        }
        return fields.join('&');
    }

    // The result is below the argument, never equal to it. The test draws its own choices here so
    // that they follow the same seed as the bodies.
    quint32 bounded(quint32 highest) { return m_random.bounded(highest); }

private:
    template <typename List>
    typename List::value_type pick(const List &list)
    {
        // An empty list gives an empty value, because at() has no valid index for it.
        return list.isEmpty() ? typename List::value_type() : list.at(m_random.bounded(list.size()));
    }

    QRandomGenerator m_random;
    QByteArrayList m_tables;
    // Holds the columns of all tables together, so a pick from it often does not belong to the
    // table of the request.
    QByteArrayList m_columns;
};

} // namespace

/// Random requests to the portal's service, as alice, who has a cellar, and beside bob, who has one too.
/// Under "./check --sanitize" this also shows that no request makes the portal read beyond a value.
class RequestFuzzTest : public QObject
{
    Q_OBJECT

private slots:
    void everyRequestGetsAReplyAndBobKeepsHisRows()
    {
        // Declared before the store, so that the folder is removed only after the store has been
        // destroyed.
        const QTemporaryDir data;
        Store store(data.path());
        Accounts accounts(store);
        accounts.add("alice", "s3cret");
        const Id bob = accounts.add("bob", "s3cret");
        addSampleCellar(store, bob, 10);
        // A name that is none of the maker's fixed words, so finding it in a reply points to bob's
        // cellar rather than to an echo of the request.
        store.insert("Cave", {{"Cave_name", "bobsecret"}, {"SystemUser_id", bob}, {"Cave_ddm", "2020-01-01 00:00:00"}});
        const QByteArray bobsKey =
            store.value("SELECT SystemUser_key FROM SystemUser WHERE SystemUser_id = ?", {bob}).toByteArray();
        // An empty key would be found in every reply and make the search below fail each time.
        QVERIFY(!bobsKey.isEmpty());
        // With rows of her own, alice's requests have something to read, change and delete.
        addSampleCellar(store, accounts.userId("alice"), 10);
        const QString token = accounts.admitDevice("alice", "s3cret").token;

        // Gives one text for each table with user rows, the count and the latest change, such as
        // "1:2020-01-01 00:00:00". IFNULL is needed because joining a NULL makes the whole text
        // NULL, which would hide the count of an empty table.
        const auto bobsRows = [&] {
            QStringList counts;
            for (const Table &table : tables()) {
                if (table.belongsToUsers())
                    counts << store
                                  .value(QString("SELECT COUNT(*) || ':' || IFNULL(MAX(%1_ddm), '') FROM `%1` WHERE ")
                                             .arg(table.name)
                                         + table.visibleTo("(SELECT SystemUser_id FROM SystemUser "
                                                           "WHERE SystemUser_login = 'bob')"))
                                  .toString();
            }
            return counts;
        };
        const QStringList before = bobsRows();

        Service service(store);
        const auto encoded = [](const QByteArray &value) { return value.toBase64(QByteArray::Base64UrlEncoding); };
        // The device token goes in as the password, and the decoded reply is the session that
        // later requests carry as their cookie.
        const QString session = QString::fromLatin1(QByteArray::fromBase64(
            service.answer("function=" + encoded("getSession") + "&login=" + encoded("alice")
                               + "&password=" + encoded(token.toLatin1()) + "&version=" + encoded(TAVERNOL_VERSION),
                           {}, {}),
            QByteArray::Base64UrlEncoding));
        QVERIFY(!session.isEmpty() && !session.startsWith("KVX_ERROR"));
        RequestMaker maker(fuzzSeed(20261229));
        for (int round = 0, count = fuzzRounds(3000); round < count; ++round) {
            const QByteArray body = maker.body(token.toLatin1());
            // One request in eight carries an unknown session, so refusals are covered too.
            const QString cookie = maker.bounded(8) == 0 ? QString("nobody") : session;
            const auto reply =
                QByteArray::fromBase64Encoding(service.answer(body, cookie, "http://127.0.0.1:1"),
                                               QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
            // Fails on a reply that is not strict Base64; an empty reply decodes and passes. The
            // message is the body, so that the failing request can be seen.
            QVERIFY2(reply, body.constData());
            QVERIFY2(!reply.decoded.contains("bobsecret") && !reply.decoded.contains(bobsKey), body.constData());
            if (reply.decoded.startsWith("KVX_ERROR"))
                QVERIFY2(reply.decoded.size() > 12, body.constData());
        }
        QCOMPARE(bobsRows(), before);
    }
};

TAVERNOL_TEST(RequestFuzzTest)
#include "tst_requestfuzz.moc"
