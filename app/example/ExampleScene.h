// Hosts the usage example in a scene: its templates and a scene context made from them.
#pragma once

namespace Quenor::Kelvar {
class Context;
}

namespace Lexora::Example {

// Registers the example's templates (again after Templates::Reset).
void RegisterExampleTemplates();
// Builds the example into the current scene (main camera, event system and the scene context
// creator); the context registers and initialises at once. Returns the scene context.
Quenor::Kelvar::Context* BuildExampleScene();

}  // namespace Lexora::Example
