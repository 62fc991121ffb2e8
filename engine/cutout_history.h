#pragma once
// The transform history of held cutouts: one undoable list of steps (scale, shear, rotation,
// mirror, recolour). A transformed cutout is never edited in place; each frame is rebuilt from
// its original through the steps from the root up to the current one (cutout_resample.h). The
// program keeps one history with its cutout state, and it outlives every held cutout: picking
// up, loading or dropping a cutout leaves it as it is, and nothing clears it while the program
// runs.
//
// All arithmetic is plain double precision, product by product and sum by sum, so that a
// composed matrix comes out bit for bit the same on every build (the engine is compiled
// without FMA contraction).

#include <cstdint>

// A 2 x 2 matrix stored row by row, [a, b; c, d]: a point (x, y) maps to (a x + b y, c x + d y).
struct Matrix2 {
    double m[4];
};

constexpr Matrix2 kIdentityMatrix = {{1.0, 0.0, 0.0, 1.0}};

// lhs x rhs; each entry is two products and their sum, in the order of the written formula.
Matrix2 multiplyMatrix(const Matrix2& lhs, const Matrix2& rhs);

// A full turn as the history counts it, and the mirror limits of the rotation angle.
constexpr double kFullTurn = 6.28318530718;
constexpr double kMirrorBelow = 1.570796326795;     // angles up to this are mirrored
constexpr double kMirrorFrom = 4.7123889803850005;  // and angles from this on

// A step whose four forward entries are equal is a recolouring, not a matrix; all eight entries
// hold its code. No matrix step has four equal entries: a scale of 0 is refused, and rotation
// and shear matrices never have them.
enum ColourStep : int32_t {
    ColourStepNone = 0,
    ColourStepBlueToBlack = 1,  // "Blue to Black in CutOut"
    ColourStepBlackToBlue = 2,  // "Black to Blue in CutOut"
    ColourStepBlueClear = 3,    // "Blue Clear in CutOut"
};

// What the last history operation was; revertLastTransformAction undoes it.
enum HistoryAction : int32_t {
    HistoryActionNone = 0,
    HistoryActionSmoothing = 1,
    HistoryActionPushed = 2,
    HistoryActionBack = 3,
    HistoryActionForward = 4,
};

struct TransformNode {
    Matrix2 forward;
    Matrix2 inverse;
    TransformNode* prev;  // the older step; null at the root
    TransformNode* next;  // the newer step; null at the newest
};

bool isColourStep(const TransformNode& node);

struct TransformHistory {
    TransformHistory();
    // Releases every step.
    ~TransformHistory();
    // The nodes point at root, so a history is neither copied nor moved.
    TransformHistory(const TransformHistory&) = delete;
    TransformHistory& operator=(const TransformHistory&) = delete;

    TransformNode root;      // identity both ways; never released
    TransformNode* head;     // always &root
    TransformNode* tail;     // the newest step
    TransformNode* current;  // the step the transformed cutout shows
    int32_t lastAction;      // a HistoryAction
    // Where nextColourStep goes on: the node after the colour step last returned, or null once
    // the walk has passed the current step (or nodes were released under it).
    TransformNode* colourCursor;
};

// The smoothing switch of the resampling was set (the switch is the caller's, passed to
// currentCutoutTransform): the last action becomes "smoothing set", so a revert after it does
// nothing to the steps.
void noteCutoutSmoothingSet(TransformHistory& history);

// Pushes [sx, 0; 0, sy] with inverse [1/sx, 0; 0, 1/sy]. A factor of 0 is refused (nothing
// changes, false); negative factors are taken, so -1 mirrors.
bool pushScaleStep(TransformHistory& history, double sx, double sy);
// Pushes the horizontal shear x' = x + k y: [1, k; 0, 1], inverse [1, -k; 0, 1]. k = 0 is
// refused like a zero scale.
bool pushShearStep(TransformHistory& history, double k);
// Pushes the rotation by foldRotationAngle(angle): [c, -s; s, c], inverse [c, s; -s, c].
// An angle that is not finite is refused (it could never be folded).
bool pushRotationStep(TransformHistory& history, double angle);
// Folds an angle into 0 .. kFullTurn (subtracting or adding whole turns) and mirrors it
// (kFullTurn - a) when it lies at or below kMirrorBelow or at or above kMirrorFrom. The rotate
// preview turns the picture by this same angle, so it turns exactly as the release will.
double foldRotationAngle(double angle);
bool pushBlueToBlackStep(TransformHistory& history);
bool pushBlackToBlueStep(TransformHistory& history);
bool pushBlueClearStep(TransformHistory& history);

// The common tail of every push: drops the steps after the current one, appends a new step
// holding the two matrices, and makes it the newest and the current step; the last action
// becomes "pushed". False, with nothing changed, only when memory runs out.
bool pushTransformStep(TransformHistory& history, const Matrix2& forward, const Matrix2& inverse);

// Moves the current step one back / one forward; false, with nothing changed (the last action
// too), at the root / at the newest step.
bool transformHistoryBack(TransformHistory& history);
bool transformHistoryForward(TransformHistory& history);
// Steps back to the root: the cutout without transforms. Always true.
bool rewindTransformHistory(TransformHistory& history);
// Undoes the last history operation: a push is removed (and the last action stays "pushed", so
// a second revert removes the step before it, down to the root), a step back is stepped
// forward again and a step forward back; after "none" or "smoothing set" nothing happens.
void revertLastTransformAction(TransformHistory& history);

// The composition of the matrix steps from the root to the current step, colour steps left
// out. Forward: F(current) x ... x F(root), so applied to a point of the original the oldest
// step acts first. Inverse: I(root) x ... x I(current).
Matrix2 composedForwardMatrix(const TransformHistory& history);
Matrix2 composedInverseMatrix(const TransformHistory& history);

// The colour steps from the root to the current step, in the order they were pushed: the first
// one's code, then the next ones', then ColourStepNone.
int32_t firstColourStep(TransformHistory& history);
int32_t nextColourStep(TransformHistory& history);

// Releases every step and returns the history to its start state.
// For tests; the running program never clears the history (its destructor releases the steps).
void resetTransformHistory(TransformHistory& history);
