/*
 * Exercises the tag library's calls through a CarteReader opened on a simulated reader. Most tests
 * begin with presentAndFind, which lays a tag on the device and searches for it; the checks, reads
 * and writes after it concern the tag of that last search. A record is changed in a fixed order:
 * read it, write it, then write the header. Faults come from commands to the device and from edits
 * of the tag files beside it. Each test gets a new device, and the reader is closed before that
 * device goes.
 */
#include "cartereader.h"
#include "readerfixture.h"
#include "testing.h"

/// The driver library against the simulated reader.
class TagDriverTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReaderFixture> m_device;
    CarteReader m_reader;

    tagreader *handle() const { return m_reader.handle(); }

    bool open()
    {
        return QTest::qWaitFor([this] { return m_reader.open(); }, patienceMs);
    }

    // The wait ends at the first tag found, whichever it is; a serial other than the expected one
    // then gives false without another try.
    bool finds(quint64 serial)
    {
        uint64_t uid = 0;
        return QTest::qWaitFor([&] { return tag_search(handle(), &uid) == TAG_OK; }, patienceMs) && uid == serial;
    }

    bool presentAndFind(quint64 serial)
    {
        m_device->present(serial);
        return finds(serial);
    }

    // Stops at the first step that fails, so a tag pulled away during the record is not sent a
    // header. The caller must have found the tag before.
    bool rewrite(quint32 wine, quint32 user)
    {
        return tag_read_record(handle()) == TAG_OK && tag_write_record(handle(), wine, user) == TAG_OK
               && tag_write_header(handle()) == TAG_OK;
    }

    // A failed read gives the pair (0, 0), which differs from the records the tests write.
    QPair<quint32, quint32> readRecord()
    {
        if (tag_read_record(handle()) != TAG_OK)
            return {};
        return {tag_record(handle()).wine_id, tag_record(handle()).user_id};
    }

private slots:
    void init()
    {
        m_device = std::make_unique<ReaderFixture>();
        QVERIFY(open());
    }

    void cleanup()
    {
        m_reader.close();
        m_device.reset();
    }

    void opensTheFirstDeviceThatIsAReader()
    {
        m_reader.close();
        QCOMPARE(tag_check(handle()), TAG_NO_READER);
        ReaderFixture silent;
        silent.command("line silent");
        const QByteArray silentPath = silent.devicePath().toUtf8();
        const QByteArray readerPath = m_device->devicePath().toUtf8();
        // The list ends at the first null. With the fourth entry still null the search stops after
        // the silent device; once it is filled, the fifth ends the list.
        const char *devices[] = {"/dev/not-there", "/dev/null", silentPath.constData(), nullptr, nullptr};
        QCOMPARE(tagreader_open(handle(), devices), TAG_NO_READER);

        devices[3] = readerPath.constData();
        // Asks is_open() first, so that a repeated try does not open the handle again after a
        // success.
        TRY_VERIFY(m_reader.is_open() || tagreader_open(handle(), devices) == TAG_OK);
        QVERIFY(presentAndFind(7));
        QCOMPARE(tagreader_open(CarteReader().handle(), devices), TAG_NO_READER); // it is taken
    }

    void acceptsOnlyOurTags()
    {
        m_device->presentForeign(1);
        QVERIFY(finds(1));
        QCOMPARE(tag_check(handle()), TAG_BAD_CODE);

        QVERIFY(presentAndFind(2));
        QCOMPARE(tag_check(handle()), TAG_OK);

        const QString folder = QFileInfo(m_device->devicePath()).path() + "/tags/";
        const QByteArray genuine = readFile(folder + "2.tag");
        // replace() changes the array it is called on, so each edit starts from a copy and genuine
        // stays whole for the next one. The tag is not searched for again: tag_check has to read
        // the changed bytes itself.
        writeFile(folder + "2.tag", QByteArray(genuine).replace(0, 1, "X"));
        QCOMPARE(tag_check(handle()), TAG_BAD_HEADER);
        writeFile(folder + "2.tag", QByteArray(genuine).replace(2, 1, "\7"));
        QCOMPARE(tag_check(handle()), TAG_BAD_FAMILY);

        // The bytes of tag 2 under the serial 3: the code is right only together with the serial
        // it was made for.
        writeFile(folder + "3.tag", genuine); // a clone
        QVERIFY(presentAndFind(3));
        QCOMPARE(tag_check(handle()), TAG_BAD_CODE);

        QVERIFY(presentAndFind(4));
        tagreader_set_key(handle(), "");
        QCOMPARE(tag_check(handle()), TAG_NO_KEY);
    }

    void aTagPulledAwayKeepsAWholeRecord()
    {
        constexpr quint32 writesPerRewrite = 3;
        QVERIFY(presentAndFind(5));
        // Six rounds pull the tag at the writes 0, 1, 2, 0, 1, 2. As three is odd, rounds 0 and 3
        // stop at the same write after an even and an odd number of complete rewrites.
        for (quint32 round = 0; round < 2 * writesPerRewrite; ++round) { // from each copy, at each write
            const QPair<quint32, quint32> old(0xF0000001 + round, 100 + round);
            QVERIFY(rewrite(old.first, old.second));
            m_device->command(QString("pull %1").arg(round % writesPerRewrite));
            QVERIFY(!rewrite(0x11111111, 0x22222222));

            QVERIFY(presentAndFind(5));
            QCOMPARE(tag_check(handle()), TAG_OK);
            QCOMPARE(readRecord(), old);
            // Asks the device too, so that the record does not merely come from something the
            // driver remembers.
            QCOMPARE(m_device->record(5).wine_id, old.first);
        }
    }

    void neverWritesAnotherTag()
    {
        QVERIFY(presentAndFind(8));
        QCOMPARE(tag_write_record(handle(), 1, 1), TAG_OUT_OF_ORDER);
        QCOMPARE(tag_read_record(handle()), TAG_OK);
        QCOMPARE(tag_write_header(handle()), TAG_OUT_OF_ORDER);
        QCOMPARE(tag_write_record(handle(), 1, 1), TAG_OK);

        // The tag changes between the record and its header, the moment at which a header could
        // land on the wrong tag.
        m_device->present(9);
        QCOMPARE(tag_write_header(handle()), TAG_SWAPPED);
        QCOMPARE(tag_check(handle()), TAG_SWAPPED);

        for (const quint64 next : {9, 8}) { // another tag, or the same one taken away, perhaps rewritten meanwhile
            QVERIFY(presentAndFind(8));
            QCOMPARE(tag_read_record(handle()), TAG_OK);
            // The new search makes the earlier read void, even when it finds the same serial.
            QVERIFY(presentAndFind(next));
            QCOMPARE(tag_write_record(handle(), 1, 1), TAG_OUT_OF_ORDER);
        }
    }

    void survivesABadLine_data()
    {
        QTest::addColumn<QString>("fault");
        for (const char *fault : {"silent", "noise", "truncated", "corrupt", "oversized", "stale"})
            QTest::newRow(fault) << fault;
    }

    void survivesABadLine()
    {
        QFETCH(QString, fault);
        QVERIFY(presentAndFind(10));
        m_device->command("line " + fault);
        uint64_t uid = 0;
        const int status = tag_search(handle(), &uid);
        // A fault may show as silence until the deadline or as a bad frame, but not as a tag found
        // or as no tag present.
        QVERIFY2(status == TAG_TIMEOUT || status == TAG_BAD_FRAME, QByteArray::number(status));

        m_device->heal();
        QVERIFY(finds(10));
    }
};

TAVERNOL_TEST(TagDriverTest)
#include "tst_tagdriver.moc"
