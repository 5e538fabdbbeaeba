// Replays deterministic mutations of a few seed files through the parser: every one must end
// without a crash or a hang, and the result must agree with the error text.
#include <gtest/gtest.h>

#include <cstdint>

#include "TestFiles.h"
#include "foundation/ParserINI.h"

using testfiles::Bytes;

namespace {

// Damages copies of small INI files in repeatable ways and feeds the results to the parser. One
// generator state drives the kind, place and content of a change, so a round depends on the draws
// made before it. Mutated bytes go through one scratch file, which is parsed once leniently and
// once strictly. The test expects a true result exactly when the error text is empty.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : state(seed) {}
    std::uint32_t Next(std::uint32_t bound)
    {
        // Unsigned arithmetic wraps, which the generator relies on. The shift drops the low eight
        // bits, which repeat soonest in this kind of generator. A zero bound gives 0 instead of a
        // division by zero, but still advances the state.
        state = state * 1664525u + 1013904223u;
        return bound == 0 ? 0 : (state >> 8) % bound;
    }

    Bytes Mutate(const Bytes& seed)
    {
        // The lengths are explicit because some marks hold NUL bytes, at which a plain literal
        // would end.
        static const Bytes marks[] = {Bytes("\xFF\xFE", 2), Bytes("\xFE\xFF", 2), Bytes("\xEF\xBB\xBF", 3),
                                      Bytes("\xFF\xFE\x00\x00", 4), Bytes("\x00\x00\xFE\xFF", 4)};
        Bytes bytes = seed;
        switch (Next(6)) {
        case 0:  // truncation
            // The extra 1 makes the full size a possible draw, so the result runs from empty to
            // unchanged.
            bytes.resize(Next(static_cast<std::uint32_t>(bytes.size()) + 1));
            break;
        case 1:  // a stray mark anywhere
            bytes.insert(Next(static_cast<std::uint32_t>(bytes.size()) + 1), marks[Next(5)]);
            break;
        case 2:  // an odd byte count
            bytes.push_back(static_cast<char>(Next(256)));
            break;
        case 3:  // NUL bytes
            for (int i = 0, n = 1 + Next(8); i < n && !bytes.empty(); ++i)
                bytes[Next(static_cast<std::uint32_t>(bytes.size()))] = '\0';
            break;
        case 4:  // a very long line
            bytes.insert(Next(static_cast<std::uint32_t>(bytes.size()) + 1), Bytes(100000 + Next(1000), "=[;x"[Next(4)]));
            break;
        default:  // random bytes flipped
            for (int i = 0, n = 1 + Next(16); i < n && !bytes.empty(); ++i)
                bytes[Next(static_cast<std::uint32_t>(bytes.size()))] = static_cast<char>(Next(256));
            break;
        }
        return bytes;
    }

private:
    std::uint32_t state;
};

} // namespace

TEST(ParserRobustnessTest, MutatedFilesParseWithoutCrashOrHang)
{
    const std::wstring text = L"[Appearance]\nsmallSize = 48\nbigSize = 84\n; note\n[ZTDockItem]\nname = \u00E9t\u00E9\n"
                              L"link = C:\\x.lnk\n\n[]\n=\nk=\n";
    // The seeds cover UTF-16 in both byte orders, UTF-8 with a mark, and plain bytes with CR LF
    // and no final line end.
    const Bytes seeds[] = {
        testfiles::Utf16Le(text),
        Bytes("\xEF\xBB\xBF[s]\nname = \xC3\xA9\n"),
        Bytes("[s]\r\na=1\r\nb=2"),
        Bytes("\xFE\xFF\x00[\x00s\x00]\x00\n\x00k\x00=\x00v", 16),
    };
    testfiles::ScratchFolder folder(L"robust");
    const std::wstring path = folder / L"mutant.conf";
    Mutator mutator(12345);
    for (int round = 0; round < 400; ++round) {
        Bytes bytes = seeds[round % 4];
        // One to three changes are stacked, so a later one can hit bytes that an earlier one
        // inserted.
        for (int step = 0, steps = 1 + mutator.Next(3); step < steps; ++step)
            bytes = mutator.Mutate(bytes);
        ASSERT_TRUE(testfiles::WriteBytes(path, bytes));
        for (bool strict : {false, true}) {
            ZParserINI parser(true);
            bool result = parser.Parse(path.c_str(), true, strict);
            ASSERT_EQ(result, parser.GetErrorText().IsEmpty()) << "round " << round;
        }
    }
}
