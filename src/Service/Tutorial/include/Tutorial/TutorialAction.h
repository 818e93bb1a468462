#pragma once

namespace Korvel::Rv::Service::Tutorial
{
// What the user did on a slide of the onboarding.
enum TutorialAction : int
{
    Close = 0,
    Next = 1,
    Previous = 2,
    Repeat = 3,
    Finish = 4,
};
}
