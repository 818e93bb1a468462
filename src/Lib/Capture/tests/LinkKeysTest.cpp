/*
 * Holds Korvel::g_UrlKeysMap against a separate table of link ids and configuration keys, in both
 * directions. The first test walks the local table and looks up each id in the map; the second
 * walks the map, looks up each id in the local table and then compares the sizes. Adding, removing
 * or renaming a link therefore means editing both tables.
 */
#include "Korvel/URLKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Every link the engine's library knows, with its configuration key.
const std::map<int, std::string> kEngineLinks{
    {1, "LOSSLESS_ENCODING_MORE_URL_settings"},
    {2, "INTELMEDIA_ENCODING_MORE_URL_settings"},
    {3, "NVIDIA_ENCODING_MORE_URL_settings"},
    {4, "NVENC_SUPPORTED_DRIVER_URL_settings"},
    {5, "NVENC_SUPPORTED_DRIVER_URL"},
    {6, "FAQ_URL_menu"},
    {15, "HOMEPAGE_URL_menu"},
    {16, "HOMEPAGE_URL_menuabout"},
    {17, "HOMEPAGE_URL_socialtab"},
    {18, "HOMEPAGE_URL"},
    {19, "DOWNLOAD_URL_checkupdatest"},
    {21, "HELP_URL_menu"},
    {22, "LIVECHAT_URL_menu"},
    {23, "LIVECHAT_URL_other"},
    {28, "BAD_CODECS_PAGE_other"},
    {31, "CONTACT_SUPPORT_menu"},
    {32, "GET_MORE_SOFTWARE_URL_menu"},
    {33, "UPLOAD_ITUNES_URL_other"},
    {35, "CUSTOM_ABOUT_URL"},
    {36, "CUSTOM_ABOUT_CAPTION_URL"},
    {37, "THANK_FOR_INSTALL_URL"},
    {38, "THANK_FOR_REINSTALL_URL"},
    {41, "DRIVER_UPDATE_GUIDE_URL_other"},
    {42, "FEEDBACK_URL_POST"},
    {43, "FEEDBACK_URL_GET"},
    {44, "NPS_URL_POST"},
    {45, "PRIVACY_POLICY_URL"},
    {46, "FORUM_URL_socialtab"},
    {47, "FORUM_URL_menu"},
    {48, "INSTAGRAM_URL_socialtab"},
    {49, "INSTAGRAM_URL_menu"},
    {50, "FACEBOOK_URL_socialtab"},
    {51, "FACEBOOK_URL_menu"},
    {52, "ODNOKLASSNIKI_URL_socialtab"},
    {53, "ODNOKLASSNIKI_URL_menu"},
    {54, "GOOGLE_PLUS_URL_socialtab"},
    {55, "GOOGLE_PLUS_URL_menu"},
    {56, "VKONTAKTE_URL_socialtab"},
    {57, "VKONTAKTE_URL_menu"},
    {58, "YOU_TUBE_URL_socialtab"},
    {59, "YOU_TUBE_URL_menu"},
    {60, "INSTRUCTION_FOR_CHANGED_SELECT_VIDEOCARDS_URL_kb_tip"},
    {61, "INSTRUCTION_FOR_ERROR_CHANNEL_SOUND_URL_kb_sound"},
    {63, "CHANGELOG_URL"},
    {64, "CHECK_FOR_UPDATES_URL"},
    {67, "TERMS_OF_USE_URL"},
    {68, "DATA_ON_CHILDREN_URL"},
    {70, "GOOGLE_PRIVACY_POLICY_URL"},
    {71, "YOUTUBE_TERMS_OF_SERVICES_URL"},
    {72, "GOOGLE_SECURITY_PERMISSIONS_URL"},
    {73, "HELP_ACCESSIBILITY_ACCESS_URL"},
    {74, "REVIEW_FOR_APPSTORE_URL"},
    {75, "HOMEPAGE_URL_youtube_description"},
    {87, "SPARKLE_APPCAST_URL"},
    {91, "TRUSTPILOT_URL_feedback_dialog"},
    {92, "DOROZURAZODE_URL_other"},
    {93, "HELP_DOROZURAZODE_URL_menu"},
};

TEST(LinkKeysTest, EveryEngineLinkMapsToItsKey)
{
    for (const auto& [id, key] : kEngineLinks)
    {
        const auto found = Korvel::g_UrlKeysMap.find(static_cast<Korvel::URLKeys>(id));
        // ASSERT rather than EXPECT, because the next line dereferences the iterator and must not
        // be reached with end().
        ASSERT_NE(Korvel::g_UrlKeysMap.end(), found) << id;
        EXPECT_EQ(key, found->second) << id;
    }
    // The loop goes by number alone. This lookup goes by enumerator, so it also fails if that name
    // stops standing for id 60.
    EXPECT_EQ("INSTRUCTION_FOR_CHANGED_SELECT_VIDEOCARDS_URL_kb_tip",
              Korvel::g_UrlKeysMap.at(Korvel::INSTRUCTION_FOR_CHANGED_SELECT_VIDEOCARDS_URL_kb_tip));
}

TEST(LinkKeysTest, TableHoldsNothingElse)
{
    for (const auto& [id, key] : Korvel::g_UrlKeysMap)
    {
        EXPECT_NE(kEngineLinks.count(id), 0u) << "unexpected link id " << id << " " << key;
    }
    // Each id in the map is known by now, so equal sizes mean that no local id is missing from it
    // either.
    EXPECT_EQ(kEngineLinks.size(), Korvel::g_UrlKeysMap.size());
    // Numbers without a link: 0 lies before the first id, 7, 62, 65 and 66 fall into gaps, and 94
    // follows the last id, 93.
    for (int id : {0, 7, 62, 65, 66, 94})
        EXPECT_EQ(Korvel::g_UrlKeysMap.end(), Korvel::g_UrlKeysMap.find(static_cast<Korvel::URLKeys>(id))) << id;
}
}
