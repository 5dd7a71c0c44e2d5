#include "kewa/store/Registry.h"
#include "kewa/testing/TempStore.h"

#include <gtest/gtest.h>

using kewa::store::Registry;
using kewa::store::StoreError;
using kewa::testing::TempStore;

TEST(Registry, PlaceholderUntilTestsLand) { SUCCEED(); }
