// The cutout transform history: pushes, back / forward / revert, the angle rules of rotation,
// the composed matrices and the colour-step walk.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/cutout_history.h"

namespace {

class TransformHistoryTest : public ::testing::Test {
protected:
    TransformHistory history;

    // The nodes from the head to the tail, checking the links both ways on the way.
    std::vector<const TransformNode*> nodes() const {
        std::vector<const TransformNode*> list;
        const TransformNode* previous = nullptr;
        for (const TransformNode* n = history.head; n != nullptr; n = n->next) {
            EXPECT_EQ(n->prev, previous);
            list.push_back(n);
            previous = n;
        }
        EXPECT_EQ(history.tail, previous);
        return list;
    }
    static double scaleOf(const TransformNode* n) { return n->forward.m[0]; }
    std::vector<int32_t> colourSteps() {
        std::vector<int32_t> steps;
        for (int32_t s = firstColourStep(history); s != ColourStepNone; s = nextColourStep(history))
            steps.push_back(s);
        return steps;
    }
};

void expectMatrix(const Matrix2& actual, const Matrix2& expected) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(actual.m[k], expected.m[k]) << "entry " << k;
}

TEST_F(TransformHistoryTest, StartsAtTheRoot) {
    EXPECT_EQ(history.head, &history.root);
    EXPECT_EQ(history.current, &history.root);
    EXPECT_EQ(history.lastAction, HistoryActionNone);
    expectMatrix(composedForwardMatrix(history), kIdentityMatrix);
    expectMatrix(composedInverseMatrix(history), kIdentityMatrix);
    EXPECT_EQ(firstColourStep(history), ColourStepNone);
}

TEST_F(TransformHistoryTest, StepMatrices) {
    pushScaleStep(history, 2.0, -1.0);
    expectMatrix(history.current->forward, Matrix2{{2.0, 0.0, 0.0, -1.0}});
    expectMatrix(history.current->inverse, Matrix2{{0.5, 0.0, 0.0, -1.0}});
    pushShearStep(history, -0.5);
    expectMatrix(history.current->forward, Matrix2{{1.0, -0.5, 0.0, 1.0}});
    expectMatrix(history.current->inverse, Matrix2{{1.0, 0.5, 0.0, 1.0}});
    pushBlackToBlueStep(history);
    expectMatrix(history.current->forward, Matrix2{{2.0, 2.0, 2.0, 2.0}});
    expectMatrix(history.current->inverse, Matrix2{{2.0, 2.0, 2.0, 2.0}});
    EXPECT_TRUE(isColourStep(*history.current));
    EXPECT_EQ(history.lastAction, HistoryActionPushed);
    EXPECT_EQ(nodes().size(), 4u);
}

TEST_F(TransformHistoryTest, ZeroFactorsAreRefusedAndChangeNothing) {
    noteCutoutSmoothingSet(history);
    EXPECT_FALSE(pushScaleStep(history, 0.0, 2.0));
    EXPECT_FALSE(pushScaleStep(history, 2.0, 0.0));
    EXPECT_FALSE(pushShearStep(history, 0.0));
    EXPECT_EQ(nodes().size(), 1u);
    EXPECT_EQ(history.lastAction, HistoryActionSmoothing);
}

// The angle is folded into one turn of 6.28318530718 and mirrored (a turn minus it) at or below
// 1.570796326795 and at or above 4.7123889803850005.
TEST_F(TransformHistoryTest, RotationFoldAndMirrorRule) {
    const double below = std::nextafter(kMirrorBelow, 10.0);  // just above the low limit
    const double under = std::nextafter(kMirrorFrom, 0.0);    // just below the high limit
    const struct {
        double angle;
        double pushed;
    } cases[] = {
        {0.0, kFullTurn},
        {1.0, kFullTurn - 1.0},
        {2.0, 2.0},
        {kMirrorBelow, kFullTurn - kMirrorBelow},
        {below, below},
        {under, under},
        {kMirrorFrom, kFullTurn - kMirrorFrom},
        {5.0, kFullTurn - 5.0},
        {kFullTurn, kFullTurn},  // folds to 0, which mirrors to a whole turn
        {2.0 + kFullTurn, (2.0 + kFullTurn) - kFullTurn},
        {8.0 + kFullTurn, ((8.0 + kFullTurn) - kFullTurn) - kFullTurn},
        {-4.0, -4.0 + kFullTurn},
        {-1.0, kFullTurn - (-1.0 + kFullTurn)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(foldRotationAngle(c.angle), c.pushed);
        ASSERT_TRUE(pushRotationStep(history, c.angle));
        const double cs = std::cos(c.pushed), sn = std::sin(c.pushed);
        expectMatrix(history.current->forward, Matrix2{{cs, -sn, sn, cs}});
        expectMatrix(history.current->inverse, Matrix2{{cs, sn, -sn, cs}});
        EXPECT_FALSE(isColourStep(*history.current));
    }
}

TEST_F(TransformHistoryTest, UnfoldableAnglesAreRefusedAndHugeOnesEnd) {
    EXPECT_FALSE(pushRotationStep(history, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(pushRotationStep(history, -std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(pushRotationStep(history, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(nodes().size(), 1u);
    for (double huge : {1.0e300, -1.0e300, 1.0e17}) {
        const double a = foldRotationAngle(huge);
        EXPECT_GE(a, 0.0);
        EXPECT_LE(a, kFullTurn);
    }
}

TEST_F(TransformHistoryTest, BackAndForwardStopAtTheEnds) {
    noteCutoutSmoothingSet(history);
    EXPECT_FALSE(transformHistoryBack(history));
    EXPECT_EQ(history.lastAction, HistoryActionSmoothing);
    pushScaleStep(history, 2.0, 2.0);
    EXPECT_FALSE(transformHistoryForward(history));
    EXPECT_EQ(history.lastAction, HistoryActionPushed);
    EXPECT_TRUE(transformHistoryBack(history));
    EXPECT_EQ(history.current, &history.root);
    EXPECT_EQ(history.lastAction, HistoryActionBack);
    EXPECT_TRUE(transformHistoryForward(history));
    EXPECT_EQ(history.lastAction, HistoryActionForward);
    EXPECT_EQ(scaleOf(history.current), 2.0);
}

TEST_F(TransformHistoryTest, PushAfterSteppingBackDropsTheStepsAhead) {
    pushScaleStep(history, 1.5, 1.5);  // S1
    pushScaleStep(history, 2.5, 2.5);  // S2
    pushScaleStep(history, 3.5, 3.5);  // S3
    transformHistoryBack(history);
    transformHistoryBack(history);
    pushScaleStep(history, 4.5, 4.5);  // S4 replaces S2 and S3
    const auto list = nodes();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(scaleOf(list[1]), 1.5);
    EXPECT_EQ(scaleOf(list[2]), 4.5);
    EXPECT_EQ(history.current, list[2]);
}

TEST_F(TransformHistoryTest, RevertUndoesTheLastAction) {
    // A push is removed, and a second revert removes the step before it, down to the root.
    pushScaleStep(history, 1.5, 1.5);
    pushScaleStep(history, 2.5, 2.5);
    revertLastTransformAction(history);
    ASSERT_EQ(nodes().size(), 2u);
    EXPECT_EQ(scaleOf(history.current), 1.5);
    EXPECT_EQ(history.lastAction, HistoryActionPushed);
    revertLastTransformAction(history);
    EXPECT_EQ(nodes().size(), 1u);
    EXPECT_EQ(history.current, &history.root);
    revertLastTransformAction(history);
    EXPECT_EQ(nodes().size(), 1u);

    // A step back is stepped forward again, and the other way round.
    pushScaleStep(history, 1.5, 1.5);
    pushScaleStep(history, 2.5, 2.5);
    transformHistoryBack(history);
    revertLastTransformAction(history);
    EXPECT_EQ(scaleOf(history.current), 2.5);
    EXPECT_EQ(history.lastAction, HistoryActionForward);
    revertLastTransformAction(history);
    EXPECT_EQ(scaleOf(history.current), 1.5);
    EXPECT_EQ(history.lastAction, HistoryActionBack);
    EXPECT_EQ(nodes().size(), 3u);

    // After the smoothing switch nothing is undone.
    noteCutoutSmoothingSet(history);
    revertLastTransformAction(history);
    EXPECT_EQ(scaleOf(history.current), 1.5);
    EXPECT_EQ(nodes().size(), 3u);
}

TEST_F(TransformHistoryTest, RewindGoesToTheRootAndKeepsTheSteps) {
    pushScaleStep(history, 2.0, 2.0);
    pushShearStep(history, 1.0);
    EXPECT_TRUE(rewindTransformHistory(history));
    EXPECT_EQ(history.current, &history.root);
    EXPECT_EQ(nodes().size(), 3u);
    expectMatrix(composedForwardMatrix(history), kIdentityMatrix);
    EXPECT_TRUE(rewindTransformHistory(history));
}

// The oldest step acts first on a point of the original: scale (2, 1), then the shear
// x' = x + y, maps (1, 1) to (3, 1). Colour steps take no part.
TEST_F(TransformHistoryTest, ComposedMatrices) {
    struct Case {
        const char* name;
        void (*push)(TransformHistory&);
        Matrix2 forward;
        Matrix2 inverse;
    };
    const Case cases[] = {
        {"scale, colour, scale",
         [](TransformHistory& history) {
             pushScaleStep(history, 2.0, 1.0);
             pushBlueClearStep(history);
             pushScaleStep(history, 1.0, 3.0);
         },
         {{2.0, 0.0, 0.0, 3.0}},
         {{0.5, 0.0, 0.0, 1.0 / 3.0}}},
        {"scale then shear",
         [](TransformHistory& history) {
             pushScaleStep(history, 2.0, 1.0);
             pushShearStep(history, 1.0);
         },
         {{2.0, 1.0, 0.0, 1.0}},
         {{0.5, -0.5, 0.0, 1.0}}},
        {"shear then scale",
         [](TransformHistory& history) {
             pushShearStep(history, 1.0);
             pushScaleStep(history, 2.0, 1.0);
         },
         {{2.0, 2.0, 0.0, 1.0}},
         {{0.5, -1.0, 0.0, 1.0}}},
        {"both mirrors",
         [](TransformHistory& history) {
             pushScaleStep(history, -1.0, 1.0);
             pushScaleStep(history, 1.0, -1.0);
         },
         {{-1.0, 0.0, 0.0, -1.0}},
         {{-1.0, 0.0, 0.0, -1.0}}},
        {"scales with a step back",
         [](TransformHistory& history) {
             pushScaleStep(history, 4.0, 4.0);
             pushScaleStep(history, 0.5, 8.0);
             pushScaleStep(history, 3.0, 3.0);
             transformHistoryBack(history);
         },
         {{2.0, 0.0, 0.0, 32.0}},
         {{0.5, 0.0, 0.0, 0.03125}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetTransformHistory(history);
        c.push(history);
        expectMatrix(composedForwardMatrix(history), c.forward);
        expectMatrix(composedInverseMatrix(history), c.inverse);
    }
}

// A composed rotation is the product of the step matrices in order, entry by entry as written:
// checked against the product formed by hand for two steps.
TEST_F(TransformHistoryTest, ComposedRotationsAreThePlainProducts) {
    pushRotationStep(history, 2.0);
    pushRotationStep(history, 2.5);
    const double c1 = std::cos(2.0), s1 = std::sin(2.0), c2 = std::cos(2.5), s2 = std::sin(2.5);
    // [c2, -s2; s2, c2] x [c1, -s1; s1, c1], each entry a x b + c x d.
    const Matrix2 forward = {
        {c2 * c1 + (-s2) * s1, c2 * (-s1) + (-s2) * c1, s2 * c1 + c2 * s1, s2 * (-s1) + c2 * c1}};
    // [c1, s1; -s1, c1] x [c2, s2; -s2, c2]
    const Matrix2 inverse = {
        {c1 * c2 + s1 * (-s2), c1 * s2 + s1 * c2, (-s1) * c2 + c1 * (-s2), (-s1) * s2 + c1 * c2}};
    expectMatrix(composedForwardMatrix(history), forward);
    expectMatrix(composedInverseMatrix(history), inverse);
}

TEST_F(TransformHistoryTest, ColourStepsComeInPushOrderUpToTheCurrentStep) {
    pushBlueClearStep(history);
    pushScaleStep(history, 2.0, 2.0);
    pushBlueToBlackStep(history);
    pushShearStep(history, 0.25);
    pushBlackToBlueStep(history);
    EXPECT_EQ(colourSteps(), (std::vector<int32_t>{3, 1, 2}));
    transformHistoryBack(history);  // current: the shear
    EXPECT_EQ(colourSteps(), (std::vector<int32_t>{3, 1}));
    transformHistoryBack(history);  // current: blue to black, itself included
    EXPECT_EQ(colourSteps(), (std::vector<int32_t>{3, 1}));
    transformHistoryBack(history);  // current: the scale
    EXPECT_EQ(colourSteps(), (std::vector<int32_t>{3}));
    rewindTransformHistory(history);
    EXPECT_EQ(colourSteps(), std::vector<int32_t>{});
}

// The walk's place is forgotten when the node under it is released, rather than read freed.
TEST_F(TransformHistoryTest, ColourWalkEndsWhenItsStepIsReverted) {
    pushBlueClearStep(history);
    pushBlackToBlueStep(history);
    EXPECT_EQ(firstColourStep(history), ColourStepBlueClear);
    revertLastTransformAction(history);
    EXPECT_EQ(nextColourStep(history), ColourStepNone);
    EXPECT_EQ(colourSteps(), std::vector<int32_t>{ColourStepBlueClear});
}

}  // namespace
