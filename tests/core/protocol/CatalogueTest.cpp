// The catalogue as a whole: the name each class sends, what Clone keeps, the frames of a few
// commands byte for byte, and the probes that send no keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "CommandTestSupport.h"
#include "core/protocol/CmdCURP.h"
#include "core/protocol/CmdDTIM.h"
#include "core/protocol/CmdEAPNS.h"
#include "core/protocol/CmdEIREG.h"
#include "core/protocol/CmdEISET.h"
#include "core/protocol/CmdENCD.h"
#include "core/protocol/CmdGSMP.h"
#include "core/protocol/CmdNETP.h"
#include "core/protocol/CmdNSRV.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/CmdSUCP.h"
#include "core/protocol/CmdUINF.h"
#include "core/protocol/CmdWARP.h"
#include "core/protocol/CmdWLAN.h"
#include "core/protocol/RequestFrame.h"

namespace vonnet {
namespace {

using cmdtest::Reply;
using cmdtest::Status;

// What a class must send and hold, with a factory so that each test gets a fresh command. Target
// is 0 for classes whose constructor here takes none.
struct Entry {
    const char* name;
    std::uint32_t target;
    std::function<std::shared_ptr<CmdBase>()> make;
};

// Built on the first call and shared from then on. The test below covers only the classes listed,
// so a new command class needs its own row.
const std::vector<Entry>& Catalogue() {
    static const std::vector<Entry> entries = {
        {"WCURP", 0, [] { return std::make_shared<CmdWCURP>(); }},
        {"WDTIM", 0, [] { return std::make_shared<CmdWDTIM>(); }},
        {"WENCD", 0, [] { return std::make_shared<CmdWENCD>(); }},
        {"RENCD", 0, [] { return std::make_shared<CmdRENCD>(); }},
        {"WGSMP", 0, [] { return std::make_shared<CmdWGSMP>(); }},
        {"WNETP", 0, [] { return std::make_shared<CmdWNETP>(); }},
        {"WNSRV", 0, [] { return std::make_shared<CmdWNSRV>(); }},
        {"RSETF", 0, [] { return std::make_shared<CmdRSETF>(); }},
        {"WSETF", 0, [] { return std::make_shared<CmdWSETF>(); }},
        {"WSUCP", 0, [] { return std::make_shared<CmdWSUCP>(); }},
        {"RSUCP", 0, [] { return std::make_shared<CmdRSUCP>(); }},
        {"WUINF", 0, [] { return std::make_shared<CmdWUINF>(); }},
        {"WWARP", 0, [] { return std::make_shared<CmdWWARP>(); }},
        {"WWLAN", 0, [] { return std::make_shared<CmdWWLAN>(); }},
        {"EISET", 0x00A01234u, [] { return std::make_shared<CmdEISET>(0x00A01234u); }},
        {"EIREG", 0x00A01234u, [] { return std::make_shared<CmdEIREG>(0x00A01234u); }},
        {"EAPNS", 0, [] { return std::make_shared<CmdEAPNS>(); }},
    };
    return entries;
}

TEST(Catalogue, EveryClassSendsItsNameAndCloneKeepsItsClass) {
    for (const Entry& entry : Catalogue()) {
        SCOPED_TRACE(entry.name);
        const std::shared_ptr<CmdBase> cmd = entry.make();
        EXPECT_EQ(cmd->GetName(), entry.name);
        EXPECT_EQ(cmd->target, entry.target);
        EXPECT_EQ(cmd->targetCopy, entry.target);
        // EAPNS alone waits 60, the others 5. The std::string makes this a comparison of text; two
        // char pointers would be compared by address.
        EXPECT_EQ(cmd->GetTimeout(3), entry.name == std::string("EAPNS") ? 60 : 5);

        Bytes frame;
        ASSERT_EQ(cmd->BuildRequest(3, frame), 0);
        EXPECT_EQ(cmdtest::Decode(frame).name, entry.name);

        cmd->SetValue("KEY", "value");
        const std::shared_ptr<CmdBase> copy = cmd->Clone();
        // typeid of the dereferenced pointers gives the dynamic types, so a class that inherits
        // Clone from another command class and yields that class fails here.
        EXPECT_EQ(typeid(*copy), typeid(*cmd));
        EXPECT_NE(copy.get(), cmd.get());
        EXPECT_EQ(copy->request, cmd->request);
    }
}

// The values set here differ from the defaults checked in the next test, such as chunkSize 512
// against 2048 and pollWhileBusy false against true. A member that Clone leaves out therefore
// shows up as its default.
TEST(Catalogue, CloneCopiesTheMembersOfTheDerivedClasses) {
    CmdWSETF write;
    write.chunkSize = 512;
    write.data = Bytes{1, 2, 3};
    write.withSave = true;
    const auto writeCopy = std::dynamic_pointer_cast<CmdWSETF>(write.Clone());
    // The cast gives null if Clone made another class; stopping here keeps the lines below from
    // using a null pointer.
    ASSERT_NE(writeCopy, nullptr);
    EXPECT_EQ(writeCopy->chunkSize, 512u);
    EXPECT_EQ(writeCopy->data, write.data);
    EXPECT_TRUE(writeCopy->withSave);

    CmdWDTIM time;
    time.timeOffset = {3600, -7};
    time.pollWhileBusy = false;
    const auto timeCopy = std::dynamic_pointer_cast<CmdWDTIM>(time.Clone());
    ASSERT_NE(timeCopy, nullptr);
    EXPECT_EQ(timeCopy->timeOffset, time.timeOffset);
    EXPECT_FALSE(timeCopy->pollWhileBusy);

    CmdEIREG reg(7);
    reg.band = 5;
    const auto regCopy = std::dynamic_pointer_cast<CmdEIREG>(reg.Clone());
    ASSERT_NE(regCopy, nullptr);
    EXPECT_EQ(regCopy->band, 5u);
}

TEST(Catalogue, DefaultsOfTheExtraMembers) {
    const CmdWDTIM time;
    EXPECT_EQ(time.timeOffset[0], 0);
    EXPECT_EQ(time.timeOffset[1], 0);
    EXPECT_TRUE(time.pollWhileBusy);
    // Compares addresses: without a clock of its own, the command points to the shared system
    // clock.
    EXPECT_EQ(time.clock, &SystemClock());

    const CmdRSETF read;
    // Reading and writing start from different chunk sizes, 4096 here and 2048 for CmdWSETF.
    EXPECT_EQ(read.chunkSize, 4096u);
    EXPECT_TRUE(read.data.empty());

    const CmdWSETF write;
    EXPECT_EQ(write.chunkSize, 2048u);
    EXPECT_TRUE(write.data.empty());
    EXPECT_EQ(write.sent, 0u);
    EXPECT_FALSE(write.withSave);
    EXPECT_FALSE(write.saveStarted);
    EXPECT_FALSE(write.saveFinished);

    EXPECT_EQ(CmdEIREG(1).band, 0u);
}

TEST(CatalogueFrames, WuinfCarriesTheNameInCodePage932) {
    CmdWUINF cmd;
    ASSERT_EQ(cmd.SetNAME("倉庫"), 0);
    ASSERT_EQ(cmd.SetUNITS(1), 0);
    ASSERT_EQ(cmd.SetDESC(""), 0);
    Bytes frame;
    ASSERT_EQ(cmd.BuildRequest(3, frame), 0);
    // DESC, NAME, UNITS in key order; an empty value is '=' and two zero bytes.
    const Bytes expected{0x54, 0x32, 0x21, 0x00, 0x57, 0x55, 0x49, 0x4E, 0x46, 0x3A,
                         0x44, 0x45, 0x53, 0x43, 0x3D, 0x00, 0x00, 0x4E, 0x41, 0x4D,
                         0x45, 0x3D, 0x04, 0x00, 0x91, 0x71, 0x8C, 0xC9, 0x55, 0x4E,
                         0x49, 0x54, 0x53, 0x3D, 0x01, 0x00, 0x31, 0xDA, 0x08};
    EXPECT_EQ(frame, expected);
}

TEST(CatalogueFrames, WencdSendsFtpBeforeMail) {
    CmdWENCD cmd;
    // Set in the opposite order to the one expected in the frame: entries go out sorted by key,
    // not in the order of the calls.
    ASSERT_EQ(cmd.SetMAIL(1), 0);
    ASSERT_EQ(cmd.SetFTP(2), 0);
    Bytes frame;
    ASSERT_EQ(cmd.BuildRequest(3, frame), 0);
    // Length 0x15 = 21: 6 for the name and colon, 7 for FTP and 8 for MAIL. The sum of those bytes
    // is 1175 = 0x0497.
    const Bytes expected{0x54, 0x32, 0x15, 0x00, 0x57, 0x45, 0x4E, 0x43, 0x44,
                         0x3A, 0x46, 0x54, 0x50, 0x3D, 0x01, 0x00, 0x32, 0x4D,
                         0x41, 0x49, 0x4C, 0x3D, 0x01, 0x00, 0x31, 0x97, 0x04};
    EXPECT_EQ(frame, expected);
}

TEST(CatalogueFrames, ProbesSendOnlyTheirNameAlsoWhenRunAgain) {
    CmdRENCD encodings;
    CmdRSUCP sending;
    for (CmdBase* probe : {static_cast<CmdBase*>(&encodings), static_cast<CmdBase*>(&sending)}) {
        SCOPED_TRACE(probe->name);
        // A first run leaves the reply's entries in request; the next run must not send them.
        const Bytes reply =
            Reply(probe->name, Status(2, 0), {{"MAIL", "1"}, {"EVT0", "1"}, {"DRNG", "0"}});
        ASSERT_EQ(probe->ParseResponse(4, reply), 0);
        ASSERT_EQ(probe->CheckStatus(6), 0);
        // Makes sure the reply's entries really are in request; otherwise the frame check below
        // would prove nothing.
        ASSERT_TRUE(probe->HasValue("EVT0"));

        Bytes frame;
        ASSERT_EQ(probe->BuildRequest(3, frame), 0);
        // The length 6 is the five letters of the name and the colon, with no entries after them.
        Bytes expected{'T', '2', 6, 0};
        expected.insert(expected.end(), probe->name.begin(), probe->name.end());
        expected.push_back(':');
        std::uint32_t sum = 0;
        // Starts at 4 because the two leading letters and the length are not part of the sum.
        for (std::size_t i = 4; i < expected.size(); ++i) {
            sum += expected[i];
        }
        expected.push_back(static_cast<std::uint8_t>(sum & 0xFF));
        expected.push_back(static_cast<std::uint8_t>(sum >> 8));
        EXPECT_EQ(frame, expected);
    }
    // The same frame as fixed bytes, so that the test does not rest on its own arithmetic alone:
    // the letters of "RENCD:" add up to 422 = 0x01A6.
    Bytes frame;
    ASSERT_EQ(CmdRENCD().BuildRequest(3, frame), 0);
    EXPECT_EQ(frame,
              (Bytes{0x54, 0x32, 0x06, 0x00, 0x52, 0x45, 0x4E, 0x43, 0x44, 0x3A, 0xA6, 0x01}));
}

TEST(CatalogueFrames, ARequestBeyondTheFrameLimitIsRefusedBeforeSending) {
    // EVT texts have no limit of their own; the frame's 16-bit length is the only one.
    CmdWSUCP cmd;
    // 70000 is more than the 65535 that a 16-bit length can hold.
    cmd.SetValue("EVT1", std::string(70000, 'x'));
    // Filled beforehand, to show that a refusal empties the frame and leaves no old bytes that
    // could be sent.
    Bytes frame{1, 2, 3};
    EXPECT_EQ(cmd.BuildRequest(3, frame), kRequestTooLong);
    EXPECT_TRUE(frame.empty());
}

TEST(CatalogueFrames, PlainWritesTakeTheReplyOnlyWhenDetailIsZero) {
    CmdWNETP cmd;
    ASSERT_EQ(cmd.SetIP("10.0.0.1"), 0);
    // A detail of 5 refuses the reply: CheckStatus gives 4, the request keeps its IP entry, and
    // the result code 20005 shows both parts of the status, 2 and 5.
    ASSERT_EQ(cmd.ParseResponse(4, Reply("WNETP", Status(2, 5))), 0);
    EXPECT_EQ(cmd.CheckStatus(6), 4);
    EXPECT_EQ(cmd.request.at("IP"), "10.0.0.1");
    EXPECT_EQ(cmd.resultCode(), 20005);

    ASSERT_EQ(cmd.ParseResponse(4, Reply("WNETP", Status(2, 0))), 0);
    EXPECT_EQ(cmd.CheckStatus(6), 0);
    // Once accepted, the reply takes the place of the request: STATUS is the only entry and IP is
    // gone. Code that still needs the values it sent must read them before this.
    EXPECT_EQ(cmd.request, (ParamMap{{"STATUS", "0002:0000"}}));
    EXPECT_EQ(cmd.GetPollInterval(), 0);
}

}  // namespace
}  // namespace vonnet
