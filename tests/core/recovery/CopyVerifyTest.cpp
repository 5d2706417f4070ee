// Reading a copy back: what the emulated unit holds after a real copy compares alike, a
// unit whose area or keys differ is found out at the first byte or key, and a unit that
// does not answer a read leaves the copy unverifiable with what was compared before.
#include "core/recovery/CopyVerify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EmulatedUnitLink.h"
#include "ScriptedUnit.h"
#include "core/base/LanguageModule.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/CmdUINF.h"
#include "core/protocol/Frame.h"
#include "core/recovery/RecoverSettings.h"
#include "tests/support/FakeClock.h"

namespace vonnet {
namespace {

using recoverytest::EmulatedUnitLink;
using recoverytest::LoadSample;
using recoverytest::Refused;
using recoverytest::ScriptedUnit;
using recoverytest::Status;
using recoverytest::UnitOf;
using Names = std::vector<std::string>;

// The model's first type stands for it. The link and VerifyCopy must be given the same serial, so
// both take it from here.
std::uint32_t SerialOf(BaseModel model) {
    return UnitOf(BaseModelOf(model).types[0]);
}

// One request straight to the emulated unit, as another program on the unit would send it;
// the unit must take it.
void Poke(EmulatedUnitLink& link, std::string_view command, const ParamMap& entries) {
    // Talks to link.unit directly, past the link that the copy and the verification use. The unit
    // is closed again before the reply is examined, since VerifyCopy opens it afterwards. A failed
    // assertion returns from Poke only, not from the test.
    ASSERT_EQ(link.unit.Open(), 0);
    ASSERT_EQ(link.unit.Send(EncodeFrame(command, entries)), 0);
    Bytes reply;
    ASSERT_GT(link.unit.Receive(reply), 0);
    link.unit.Close();
    Bytes payload;
    DecodedPayload decoded;
    ASSERT_EQ(ExtractPayload(reply, payload), 0);
    ASSERT_EQ(DecodePayload(payload, decoded), 0);
    ASSERT_EQ(decoded.entries["STATUS"], "0002:0000") << command;
}

// The run holds base-class pointers, so the table is found by its type. The reference points into
// a command the run owns and is valid only while the run keeps it. Throwing makes a run without a
// table fail the test at once.
const CmdWSETF& WrittenTable(const CopyRun& run) {
    for (const auto& command : run.written) {
        if (const auto* table = dynamic_cast<const CmdWSETF*>(command.get())) {
            return *table;
        }
    }
    throw std::runtime_error("the run wrote no table");
}

// A frame that cannot be extracted or decoded is not counted; its name is compared only after both
// steps succeed.
std::size_t Count(const std::vector<Bytes>& frames, std::string_view name) {
    return static_cast<std::size_t>(
        std::count_if(frames.begin(), frames.end(), [&](const Bytes& f) {
            Bytes payload;
            DecodedPayload decoded;
            return ExtractPayload(f, payload) == 0 && DecodePayload(payload, decoded) == 0 &&
                   decoded.name == name;
        }));
}

// A sample copied into an emulated unit of the model, the run kept.
class EmulatedCopy {
  public:
    // The copy runs in the constructor body, when all members, including clock and run, already
    // exist. If it throws, the object is not created and the test fails.
    EmulatedCopy(const std::string& sample, BaseModel model)
        : serial_(SerialOf(model)), link(model, serial_) {
        LoadSample(history_, sample);
        RecoverSettings(link, history_, serial_, clock, {}, &run);
    }
    // Uses the link the copy used, so whatever Poke changed in the unit in between is what gets
    // read back.
    Verification Verify() { return VerifyCopy(link, clock, serial_, run); }

  private:
    SettingsHistory history_;
    // Must stay declared before link: members are initialised in declaration order, and link's
    // initialiser reads serial_. This is why the public members come after the private ones.
    std::uint32_t serial_;

  public:
    EmulatedUnitLink link;
    test::FakeClock clock;
    CopyRun run;
};

// checked lists the sections in the order they are compared, which is also the order the message
// names them in.
struct VerifiedCase {
    const char* name;
    const char* sample;
    BaseModel model;
    Names checked;
    std::size_t areaReads;  // the table written, in the chunks of the model's write
};

// Gives gtest a readable name for the case in its failure output.
void PrintTo(const VerifiedCase& value, std::ostream* out) {
    *out << value.name;
}

class VerifiedCopy : public ::testing::TestWithParam<VerifiedCase> {};

TEST_P(VerifiedCopy, EverySampleReadsBackAsWritten) {
    const VerifiedCase& c = GetParam();
    EmulatedCopy copy(c.sample, c.model);
    // The link keeps the copy's frames too, so this count marks where the reads begin.
    const std::size_t sentByCopy = copy.link.sent.size();
    const Verification verification = copy.Verify();
    EXPECT_EQ(verification.outcome, VerifyOutcome::Verified) << verification.message;
    EXPECT_EQ(verification.checked, c.checked);
    EXPECT_EQ(verification.section, "");
    EXPECT_FALSE(verification.offset.has_value());
    EXPECT_EQ(verification.key, "");
    std::string sections;
    for (const std::string& section : c.checked) {
        sections += (sections.empty() ? "" : ", ") + section;
    }
    EXPECT_EQ(verification.message,
              "書き込んだ設定を機器から読み出し、書き込んだとおりであることを確かめました（" +
                  sections + "）。");
    const std::vector<Bytes> reads(copy.link.sent.begin() + static_cast<long>(sentByCopy),
                                   copy.link.sent.end());
    // No more of the area than the table that was written.
    const CmdWSETF& write = WrittenTable(copy.run);
    // Division rounded up. For the DC, 784 bytes in chunks of 512 give (784 + 511) / 512 = 2
    // reads. The next line holds the same count against the case's fixed number, so a changed
    // chunk size is noticed.
    EXPECT_EQ(Count(reads, "RSETF"), (write.data.size() + write.chunkSize - 1) / write.chunkSize);
    EXPECT_EQ(Count(reads, "RSETF"), c.areaReads);
    // Every section besides SETF costs one read. AW has three sections and one area read, so 1 + 3
    // - 1 = 3 requests in all.
    EXPECT_EQ(reads.size(), c.areaReads + c.checked.size() - 1);
    // One opening for the copy and one for the verification, which makes all its reads over a
    // single link.
    EXPECT_EQ(copy.link.opens, 2);
    EXPECT_TRUE(copy.link.LinkClosed());
}

// The target model decides what is checked and in how many reads. The AW sample drops ENCD on the
// MBS, and the DC sample takes two area reads on the DC but one on the AW.
INSTANTIATE_TEST_SUITE_P(
    Samples, VerifiedCopy,
    ::testing::Values(
        VerifiedCase{"AW", "LX-900AW.dat", BaseModel::LX900AW, {"SETF", "SUCP", "ENCD"}, 1},
        VerifiedCase{"NW", "LX-900NW.dat", BaseModel::LX900NW, {"SETF", "SUCP", "ENCD"}, 1},
        VerifiedCase{"MBS", "LX-900MBS.dat", BaseModel::LX900MBS, {"SETF", "SUCP"}, 1},
        VerifiedCase{"DC", "LX-900DC.dat", BaseModel::LX900DC, {"SETF"}, 2},
        // A history without sending and encoding settings: only the table to compare.
        VerifiedCase{"DCOntoAW", "LX-900DC.dat", BaseModel::LX900AW, {"SETF"}, 1},
        VerifiedCase{"AWOntoMBS", "LX-900AW.dat", BaseModel::LX900MBS, {"SETF", "SUCP"}, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(VerifyCopyArea, TheFirstDifferingByteIsFound) {
    // Made only to learn the table's size, from which the last offset is derived. The assertion
    // below keeps offset 100 inside the table.
    EmulatedCopy reference("LX-900AW.dat", BaseModel::LX900AW);
    const std::size_t size = WrittenTable(reference.run).data.size();
    ASSERT_GT(size, 100u);
    for (const std::size_t offset : {std::size_t{0}, std::size_t{100}, size - 1}) {
        SCOPED_TRACE(offset);
        // A new copy for each offset, because poked bytes stay in the unit.
        EmulatedCopy copy("LX-900AW.dat", BaseModel::LX900AW);
        const Bytes& table = WrittenTable(copy.run).data;
        // Two bytes changed: the first of them is the one named.
        const std::size_t second = std::min(offset + 5, size - 1);
        // The new value comes from the table as written, not from what the unit holds, and the XOR
        // with 0xFF always makes it different: 0x0F becomes 0xF0. At the last offset both pokes
        // hit the same byte, and the second simply repeats the first instead of undoing it.
        for (const std::size_t at : {offset, second}) {
            Poke(copy.link, "WSETF",
                 {{"OFFSET", std::to_string(at)},
                  {"DATA", std::string(1, static_cast<char>(table[at] ^ 0xFF))}});
        }
        const Verification verification = copy.Verify();
        EXPECT_EQ(verification.outcome, VerifyOutcome::Mismatch);
        EXPECT_EQ(verification.section, "SETF");
        EXPECT_EQ(verification.offset, offset);
        EXPECT_EQ(verification.key, "");
        // The section with the difference counts as checked, and the comparison ends there, so
        // SUCP and ENCD do not appear.
        EXPECT_EQ(verification.checked, Names{"SETF"});
        EXPECT_EQ(verification.message, "機器から読み出した SETF が、書き込んだ内容と " +
                                            std::to_string(offset) + " バイト目で異なります。");
        EXPECT_TRUE(copy.link.LinkClosed());
    }
}

TEST(VerifyCopyArea, BytesPastTheWrittenTableAreNotCompared) {
    EmulatedCopy copy("LX-900AW.dat", BaseModel::LX900AW);
    const std::size_t size = WrittenTable(copy.run).data.size();
    // Offsets count from zero, so size is the first byte after the table. The change lies outside
    // what the copy wrote and must not count as a difference.
    Poke(copy.link, "WSETF", {{"OFFSET", std::to_string(size)}, {"DATA", "\x5A\x5A"}});
    EXPECT_EQ(copy.Verify().outcome, VerifyOutcome::Verified);
}

// poke is what gets changed in the unit after the copy; section, key and checked are what the
// verification should then report.
struct KeyCase {
    const char* name;
    const char* command;
    ParamMap poke;
    std::string section;
    std::string key;
    Names checked;
};

void PrintTo(const KeyCase& value, std::ostream* out) {
    *out << value.name;
}

class VerifyCopyKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VerifyCopyKeys, TheFirstDifferingKeyIsNamedWithoutItsValue) {
    const KeyCase& c = GetParam();
    EmulatedCopy copy("LX-900AW.dat", BaseModel::LX900AW);
    Poke(copy.link, c.command, c.poke);
    const Verification verification = copy.Verify();
    EXPECT_EQ(verification.outcome, VerifyOutcome::Mismatch);
    EXPECT_EQ(verification.section, c.section);
    EXPECT_EQ(verification.key, c.key);
    EXPECT_FALSE(verification.offset.has_value());
    EXPECT_EQ(verification.checked, c.checked);
    EXPECT_EQ(verification.message, "機器から読み出した " + c.section + " の " + c.key +
                                        " が、書き込んだ値と異なります。");
    // The message names the key but must not reveal the value found. Only the first poked entry is
    // searched for; in the Encoding case that is "7", so the text may not contain that digit at
    // all.
    EXPECT_EQ(verification.message.find(c.poke.begin()->second), std::string::npos);
}

// In EarlierKeyFirst both keys differ and DIR is reported although TO1 is written first in the
// case, so the order of comparison decides. In Encoding, SUCP matches and is therefore listed
// before ENCD.
INSTANTIATE_TEST_SUITE_P(
    Sections, VerifyCopyKeys,
    ::testing::Values(
        KeyCase{"Subject", "WSUCP", {{"SBJ", "changed"}}, "SUCP", "SBJ", {"SETF", "SUCP"}},
        KeyCase{"EarlierKeyFirst",
                "WSUCP",
                {{"TO1", "other@example.com"}, {"DIR", "/elsewhere"}},
                "SUCP",
                "DIR",
                {"SETF", "SUCP"}},
        KeyCase{"Encoding", "WENCD", {{"FTP", "7"}}, "ENCD", "FTP", {"SETF", "SUCP", "ENCD"}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- Reads the unit does not answer -------------------------------------------------------

// The AW sample copied through the scripted unit, which takes everything.
class ScriptedVerify : public ::testing::Test {
  protected:
    ScriptedVerify() : unit_(UnitOf(80)) {
        LoadSample(history_, "LX-900AW.dat");
        RecoverSettings(unit_.library, history_, unit_.serial(), clock_, {}, &run_);
        // Forgets the copy's calls, so that SentNames() later shows the verification's requests
        // alone.
        unit_.library.ClearCalls();
    }

    Verification Verify() { return VerifyCopy(unit_.library, clock_, unit_.serial(), run_); }

    // The table as the unit gives it back, in one reply: the read asks no more than that.
    recoverytest::Answer AreaAnswer() const {
        // Starts from an accepted status and adds the table the run recorded. The string is built
        // from iterators, so zero bytes in the table do not cut it short.
        recoverytest::Answer answer = Status(2, 0);
        const Bytes& table = WrittenTable(run_).data;
        answer.entries = {{"DATA", std::string(table.begin(), table.end())}};
        return answer;
    }

    SettingsHistory history_;
    test::FakeClock clock_;
    ScriptedUnit unit_;
    CopyRun run_;
};

TEST_F(ScriptedVerify, ARefusedAreaReadLeavesTheCopyUnverifiable) {
    // Refused(5) appears as 20005 at the end of the message. The section is named but not listed
    // as checked, since nothing was compared, and no further read is tried after the failure.
    unit_.Script("RSETF", {Refused(5)});
    const Verification verification = Verify();
    EXPECT_EQ(verification.outcome, VerifyOutcome::NotVerifiable);
    EXPECT_EQ(verification.section, "SETF");
    EXPECT_TRUE(verification.checked.empty());
    EXPECT_FALSE(verification.offset.has_value());
    EXPECT_EQ(verification.message,
              "機器から SETF を読み出せなかったため、書き込んだとおりか確かめられません。(20005)");
    EXPECT_EQ(unit_.SentNames(), Names{"RSETF"});
    EXPECT_TRUE(unit_.LinkClosed());
}

TEST_F(ScriptedVerify, ARefusedSendingReadKeepsTheAreaCompared) {
    // The area has to match first, otherwise the verification would end with a mismatch in SETF
    // and never send RSUCP.
    unit_.Script("RSETF", {AreaAnswer()});
    unit_.Script("RSUCP", {Refused(3)});
    const Verification verification = Verify();
    EXPECT_EQ(verification.outcome, VerifyOutcome::NotVerifiable);
    EXPECT_EQ(verification.section, "SUCP");
    EXPECT_EQ(verification.checked, Names{"SETF"});
    EXPECT_EQ(verification.message,
              "機器から SUCP を読み出せなかったため、書き込んだとおりか確かめられません。(20003)");
    EXPECT_EQ(unit_.SentNames(), (Names{"RSETF", "RSUCP"}));
}

TEST_F(ScriptedVerify, AKeyTheUnitDoesNotGiveBackDiffers) {
    unit_.Script("RSETF", {AreaAnswer()});
    // The scripted unit's RSUCP answer holds DRNG and EVT0 only; ATTACH comes first.
    const Verification verification = Verify();
    // A key that was written but is missing from the answer counts as a difference. The read
    // itself succeeded, so the outcome is not NotVerifiable.
    EXPECT_EQ(verification.outcome, VerifyOutcome::Mismatch);
    EXPECT_EQ(verification.section, "SUCP");
    EXPECT_EQ(verification.key, "ATTACH");
}

TEST_F(ScriptedVerify, AShortAreaDiffersWhereItEnds) {
    recoverytest::Answer answer = AreaAnswer();
    // Bytes 0 to 999 still match, so the first one missing is at offset 1000. This relies on the
    // sample's table being longer than that; a shorter one would be padded instead of cut.
    answer.entries["DATA"].resize(1000);
    unit_.Script("RSETF", {answer});
    const Verification verification = Verify();
    EXPECT_EQ(verification.outcome, VerifyOutcome::Mismatch);
    EXPECT_EQ(verification.offset, std::size_t{1000});
}

TEST_F(ScriptedVerify, AUnitThatCannotBeOpenedIsNotVerifiable) {
    // The run comes from the fixture's own unit and only supplies what to compare; the reads are
    // aimed at a unit that is not listed. The failed open is reported like a failed read of the
    // first section, with its code 1022 in the message.
    ScriptedUnit gone(UnitOf(80), /*listed=*/false);
    const Verification verification = VerifyCopy(gone.library, clock_, gone.serial(), run_);
    EXPECT_EQ(verification.outcome, VerifyOutcome::NotVerifiable);
    EXPECT_EQ(verification.section, "SETF");
    EXPECT_EQ(verification.message,
              "機器から SETF を読み出せなかったため、書き込んだとおりか確かめられません。(1022)");
    EXPECT_EQ(gone.library.OpenLinkCount(), 0u);
}

TEST(VerifyCopyNothing, ARunWithNothingToReadBackOpensNoLink) {
    ScriptedUnit unit(UnitOf(80));
    test::FakeClock clock;
    CopyRun run;
    // The run is put together by hand with one accepted write that has no read to compare it with.
    // With nothing to ask, the outcome is settled before the library is called, and no section is
    // named.
    run.written.push_back(std::make_shared<CmdWUINF>());
    const Verification verification = VerifyCopy(unit.library, clock, unit.serial(), run);
    EXPECT_EQ(verification.outcome, VerifyOutcome::NotVerifiable);
    EXPECT_EQ(verification.section, "");
    EXPECT_TRUE(verification.checked.empty());
    EXPECT_EQ(verification.message,
              "書き込んだ設定のうち、機器から読み出して確かめられるものはありません。");
    EXPECT_TRUE(unit.library.Calls().empty());
}

TEST(VerifyCopyTexts, AreInTheLanguageInUse) {
    EmulatedCopy copy("LX-900DC.dat", BaseModel::LX900DC);
    ASSERT_TRUE(InstallLanguageModule(VONNET_SOURCE_DIR "/resources/lang/en.lang").loaded);
    const Verification verified = copy.Verify();
    // Changes the fourth byte, as offsets count from zero. The first verification comes before
    // this, so the same copy serves for both messages.
    Poke(copy.link, "WSETF", {{"OFFSET", "3"}, {"DATA", "\xEE"}});
    const Verification mismatch = copy.Verify();
    // Both results already hold their finished text, so the module can be removed before the
    // messages are compared.
    UninstallLanguageModule();
    EXPECT_EQ(verified.message,
              "The settings written were read back from the unit and match (SETF).");
    EXPECT_EQ(mismatch.message,
              "The SETF read back from the unit differs from what was written at byte 3.");
}

}  // namespace
}  // namespace vonnet
