// Runs before the module starts. The page's start (start.js) fetches and compiles the module's
// code and fetches the font, with its progress shown; the module is made from that code, and
// main() waits for the font, so that the first frame shows the texts in their own face. A
// failure to start is said on the page.
Module['instantiateWasm'] = function(imports, made) {
  kivoPage.code.then(function(module) {
    return WebAssembly.instantiate(module, imports).then(function(instance) {
      made(instance, module);
    }, function(error) {
      kivoPage.damaged(kivoPage.codeFile, error);
    });
  });
  return {};  // made later
};
Module['preRun'] = [function() {
  addRunDependency('font');
  kivoPage.font.then(function() { removeRunDependency('font'); });
}];
Module['onAbort'] = function(what) { kivoPage.stopped(what); };
