/** A function that works out its answer for each key only once. */
export function cached<Key, Value>(make: (key: Key) => Value): (key: Key) => Value {
  const answers = new Map<Key, Value>();
  return (key) => {
    if (!answers.has(key)) answers.set(key, make(key));
    return answers.get(key)!;
  };
}
