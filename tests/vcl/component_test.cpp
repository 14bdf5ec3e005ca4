// SPDX-License-Identifier: MIT
#include "platform/vcl/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Follows the order in which components are destroyed through probes that each append their name
// to a vector kept by the test, which therefore has to outlive them, and checks owned children, a
// grandchild and a child deleted ahead of its owner.
class Probe : public TComponent {
  public:
    Probe(TComponent* AOwner, std::vector<std::string>& Freed, std::string Name)
        : TComponent(AOwner), freed_(Freed) {
        SetName(std::move(Name));
    }
    ~Probe() override { freed_.push_back(Name()); }

  private:
    std::vector<std::string>& freed_;
};

TEST(Component, OwnerFreesWhatItOwnsAndWhatThoseOwn) {
    std::vector<std::string> freed;
    {
        Probe owner(nullptr, freed, "form");
        auto* grid = new Probe(&owner, freed, "grid");
        new Probe(grid, freed, "cell");
        new Probe(&owner, freed, "button");
        ASSERT_EQ(owner.ComponentCount(), 2);
        EXPECT_EQ(owner.Components(0), grid);
        EXPECT_EQ(owner.Components(2), nullptr);
        EXPECT_EQ(owner.Components(-1), nullptr);
        EXPECT_EQ(owner.FindComponent("button")->Name(), "button");
        EXPECT_EQ(owner.FindComponent("cell"), nullptr); // owned by the grid
    }
    // A probe records itself before its base class frees what it owns, so "form" comes first; the
    // children then go newest first, and "cell" follows "grid", its owner.
    EXPECT_EQ(freed, (std::vector<std::string>{"form", "button", "grid", "cell"}));
}

TEST(Component, OneFreedFirstLeavesItsOwner) {
    std::vector<std::string> freed;
    Probe owner(nullptr, freed, "form");
    auto* memo = new Probe(&owner, freed, "memo");
    delete memo;
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(owner.FindComponent("memo"), nullptr);
}

} // namespace
