#pragma once

#include "Hypodermic/ComponentContext.h"
#include "Hypodermic/Container.h"
#include "Hypodermic/ContainerBuilder.h"
#include "Hypodermic/RegistrationDescriptor.h"
#include "Hypodermic/ResolutionException.h"
