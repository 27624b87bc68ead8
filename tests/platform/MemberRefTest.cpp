// MemberRef: a checked pointer to a record held by a component.
#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Runtime.h"

using namespace platform;

namespace {

struct Counts {
    int shots = 0;
};

class Holder : public Component {
public:
    Counts counts;
};

TEST(MemberRef, ReadsTheRecordWhileItsOwnerLivesAndNoneAfter) {
    Runtime rt;
    SceneObject& o = rt.createObject("Holder");
    Holder& h = o.addComponent<Holder>();
    MemberRef<Counts> ref(h, h.counts);
    ASSERT_TRUE(ref);
    ref->shots = 3;
    EXPECT_EQ(h.counts.shots, 3);  // the record itself, not a copy
    EXPECT_TRUE(ref == &h.counts);
    MemberRef<Counts> copy = ref;
    o.destroy();
    rt.tick(0.02);
    EXPECT_FALSE(ref);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(MemberRef<Counts>());
}

}  // namespace
