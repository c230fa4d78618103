// The path rules of the platform the host runs on.
Object.defineProperty(window.__MORVANE__.groups, 'path', {
  value: Object.freeze({ sep: @SEPARATOR@, delimiter: @DELIMITER@ }),
  enumerable: true,
});
