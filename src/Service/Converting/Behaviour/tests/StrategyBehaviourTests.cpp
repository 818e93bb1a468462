// The strategies on their own: texts of the progress dialog for image requests and empty getters,
// and the ends the result strategy keeps quiet about.

#include "BehaviourFixture.h"

#include <Korvel/Util/ModalResponder.h>

namespace
{
using namespace BehaviourTesting;

// Both getters are empty std::function objects here. Calling one would throw
// std::bad_function_call, so OnStart has to test each before use and fall back to an empty or
// hidden label.
TEST_F(BehaviourFixture, TheProgressDialogNamesTheImageFormatAndToleratesEmptyGetters)
{
    Rv::ConvertationProgressStrategy strategy(settings, parents);
    strategy.SetAccelerationInfo({});
    strategy.SetProgressText({});
    EXPECT_NO_THROW(strategy.OnStart(PhotoRequest(source, In("shot.jpg"), "jpg")));
    auto* dialog = VisibleConvertationDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(LabelText(dialog, "saveFormatLabel"), "Save as: jpg");
    EXPECT_EQ(LabelText(dialog, "accelerationLabel"), "");
    EXPECT_FALSE(Child<QLabel>(dialog, "progressDescriptionLabel")->isVisible());

    strategy.SetProgressText([] { return QStringLiteral("Then it uploads"); });
    // Started again with no OnStop in between: the same dialog must pick up the new getter, which
    // is why the pointer found above is still used.
    strategy.OnStart(PhotoRequest(source, In("shot.jpg"), "jpg"));
    EXPECT_EQ(LabelText(dialog, "progressDescriptionLabel"), "Then it uploads");
    strategy.OnStop();
    EXPECT_FALSE(dialog->isVisible());
    // The dialog object outlives OnStop, hidden and with its format text cleared, so nothing of
    // this request shows at the next start.
    EXPECT_EQ(LabelText(dialog, "saveFormatLabel"), "");
}

TEST_F(BehaviourFixture, StoppedAndFailedEndsShowNothingFromTheResultStrategy)
{
    Rv::ConvertationResultStrategy strategy(uiSettings, parents, player, files);
    int asked = 0;
    // Counts each modal request and answers it with Ok, so an unexpected message box fails the
    // count below instead of blocking the test.
    Korvel::Util::ScopedModalResponder responder([&](const Korvel::Util::ModalRequest&) {
        ++asked;
        return std::optional<Korvel::Util::ModalAnswer>(Korvel::Util::ModalAnswer{QMessageBox::Ok});
    });
    strategy.Process(VideoRequest(source, In("a.mp4")), IConverterObserver::StoppedByUser);
    strategy.Process(VideoRequest(source, In("a.mp4")), IConverterObserver::Failed);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(VisibleConvertationDialog(), nullptr);
    EXPECT_TRUE(player->played.empty());
}
}
