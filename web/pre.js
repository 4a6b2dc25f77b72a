// Runs before the game's main(): the documents folder is the browser's IndexedDB
// (IDBFS), read whole into memory before the first start-up step, so the game finds
// its saves as it would on a disk. Every change is written back from the engine
// (engine/app/browser/BrowserDirectorySync.cpp).
Module['arguments'] = ['--documents', '/documents'].concat(Module['extraArguments'] || []);
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/documents');
  FS.mount(IDBFS, {}, '/documents');
  addRunDependency('documents');
  FS.syncfs(true, function(error) {
    // Storage the browser will not open (some private windows) leaves a folder that
    // lasts as long as the page: the game starts as on a first run and goes on.
    if (error) err('the saved files could not be read from the browser\'s storage: ' + error);
    removeRunDependency('documents');
  });
});

// SDL's audio hands its context to emscripten's helper of this name, which this
// emscripten links only on request (and a "$" does not survive CMake's quoting). The
// engine resumes the sound at the first gesture itself (engine/app/browser/BrowserPage.cpp).
function autoResumeAudioContext(context) {}

// SDL's audio feeds the sound card through dynCall, which this emscripten links only
// on request as well; SDL calls back only functions of plain int arguments.
function dynCall(sig, ptr, args) {
  return getWasmTableEntry(ptr).apply(null, args || []);
}
