// The submit states of a board tile and one style per state.
#pragma once

#include <cstdint>
#include <stdexcept>

// Names the states a tile can show during word entry and holds one style of a caller-chosen type
// for each, picked by GetStateStyle.
enum class SubmitState : int32_t { Default = 0, Selected = 1, CorrectWord = 2, AlreadyFound = 3, FinalWord = 4 };

template <class T>
struct SubmitStateStyles {
    T stateStyleDefault{};
    T stateStyleSelected{};
    T stateStyleCorrectWord{};
    T stateStyleAlreadyFound{};
    T stateStyleFinalWord{};

    // The reference points into this object and lives no longer than it does. A number cast from
    // outside the enumeration, such as 5, matches no case and throws.
    const T& GetStateStyle(SubmitState state) const {
        switch (state) {
            case SubmitState::Default: return stateStyleDefault;
            case SubmitState::Selected: return stateStyleSelected;
            case SubmitState::CorrectWord: return stateStyleCorrectWord;
            case SubmitState::AlreadyFound: return stateStyleAlreadyFound;
            case SubmitState::FinalWord: return stateStyleFinalWord;
        }
        throw std::out_of_range("state");
    }
};
