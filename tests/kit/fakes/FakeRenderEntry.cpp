// The render engine's entry points when a test links the fakes in place of
// TFXRendr: the one shared fake engine is made and freed.
#include "TFXRenderEngine.h"
#include "kit/fakes/FakeRenderEngine.h"

TFXRenderEngine* MakeTFXRenderEngine() { return FakeRenderEngine::Shared().Make(); }

void DestroyTFXRenderEngine(TFXRenderEngine* engine) { FakeRenderEngine::Shared().Destroy(engine); }
