// The offered minimize effects: only plug-ins that load and name themselves, the chosen
// one selected, the first one otherwise, and the load path below the program folder.
#include <gtest/gtest.h>

#include "settings/EffectPluginChoice.h"

using namespace settings;

namespace {

const CString kPellam = PELLAM_DLL_PATH;
const CString kNameless = NAMELESS_EFFECT_PATH;
const CString kMissing = L"Z:/nowhere/plugins/Missing/Missing.dll";

TEST(EffectPluginChoice, OffersOnlyPluginsThatLoadAndNameThemselves)
{
    const EffectPluginChoice choice =
        EffectPluginChoice::List({kMissing, kNameless, kPellam}, kPellam);
    ASSERT_EQ(choice.offered.size(), 1u);
    EXPECT_STREQ(choice.offered[0].displayName, L"Pellam");
    EXPECT_EQ(choice.offered[0].pluginIndex, 2);
    EXPECT_EQ(choice.currentPlugin, 2);
    EXPECT_EQ(choice.SelectedEntry(), 0);
}

TEST(EffectPluginChoice, ChosenPluginNotOfferedSelectsTheFirstAndNoneSelectsNothing)
{
    EffectPluginChoice choice = EffectPluginChoice::List({kPellam, kNameless}, kNameless);
    EXPECT_EQ(choice.currentPlugin, 1);
    EXPECT_EQ(choice.SelectedEntry(), 0);

    choice = EffectPluginChoice::List({kNameless, kMissing}, kPellam);
    EXPECT_TRUE(choice.offered.empty());
    EXPECT_EQ(choice.currentPlugin, -1);
    EXPECT_EQ(choice.SelectedEntry(), -1);
}

TEST(EffectPluginChoice, LoadPathLiesBelowTheProgramFolder)
{
    EXPECT_STREQ(EffectLoadPath(L"C:/Tolvane/", L"Pellam/Pellam.dll"),
                 L"C:/Tolvane/plugins/Pellam/Pellam.dll");
}

} // namespace
