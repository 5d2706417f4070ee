// GuiThreadLink: a worker's calls run on the receiver's thread in the order they were made,
// a blocking call gives back what ran there, and a closed link releases a waiting worker
// with the fallback and runs nothing more.
#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gui/common/GuiThreadLink.h"

namespace vonnet::gui::test {

namespace {

// What ran, and on which thread, as the receiver's thread saw it.
struct Journal {
    void Add(const std::string& entry) {
        const std::lock_guard lock(mutex);
        entries.push_back(entry);
        threads.push_back(std::this_thread::get_id());
    }
    std::mutex mutex;
    std::vector<std::string> entries;
    std::vector<std::thread::id> threads;
};

}  // namespace

class GuiThreadLinkTest : public QObject {
    Q_OBJECT

  private slots:
    void callsRunOnTheReceiversThreadInOrder() {
        QObject receiver;
        GuiThreadLink link(&receiver);
        Journal journal;
        std::atomic<int> answered{0};
        std::atomic<bool> done{false};
        std::thread worker([&] {
            link.Post([&] { journal.Add("posted first"); });
            answered = link.Call<int>(
                [&] {
                    journal.Add("called");
                    return 7;
                },
                -1);
            link.Call([&] { journal.Add("called without a result"); });
            link.Post([&] { journal.Add("posted last"); });
            done = true;
        });
        // The worker's blocking calls return only while this thread handles events.
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 5000);
        worker.join();
        QTRY_COMPARE(journal.entries.size(), std::size_t{4});
        QCOMPARE(answered.load(), 7);
        QCOMPARE(journal.entries,
                 (std::vector<std::string>{"posted first", "called", "called without a result",
                                           "posted last"}));
        for (const std::thread::id id : journal.threads) {
            QVERIFY(id == std::this_thread::get_id());
        }
    }

    void closingReleasesAWaitingCallWithItsFallback() {
        QObject receiver;
        GuiThreadLink link(&receiver);
        std::atomic<bool> calling{false};
        std::atomic<bool> ran{false};
        std::atomic<int> answered{0};
        std::thread worker([&] {
            calling = true;
            answered = link.Call<int>(
                [&] {
                    ran = true;
                    return 7;
                },
                -1);
        });
        // No event is handled here before the close: the call cannot have run, whether the
        // worker is already waiting for it or only about to make it.
        while (!calling) {
            std::this_thread::yield();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        link.Close();
        worker.join();
        QCOMPARE(answered.load(), -1);
        // What was queued before the close finds it closed and does nothing.
        QCoreApplication::processEvents();
        QVERIFY(!ran);
    }

    void aClosedLinkRunsNothingMore() {
        QObject receiver;
        GuiThreadLink link(&receiver);
        link.Close();
        std::atomic<bool> ran{false};
        bool answered = true;
        std::thread worker([&] {
            link.Post([&] { ran = true; });
            answered = link.Call<bool>(
                [&] {
                    ran = true;
                    return true;
                },
                false);
        });
        worker.join();
        QCoreApplication::processEvents();
        QVERIFY(!answered);
        QVERIFY(!ran);
    }
};

}  // namespace vonnet::gui::test

QTEST_MAIN(vonnet::gui::test::GuiThreadLinkTest)
#include "GuiThreadLinkTest.moc"
